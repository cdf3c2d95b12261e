#include "GameSimulator.h"

#include <array>
#include <cstdlib>

#include "TurnPlan.h"
#include "dicegamecore.h"

namespace {

using Setter = bool (dicegame::*)();
constexpr std::array<Setter, kCategoryCount> kSetters{
    &dicegame::set_ones,       &dicegame::set_twos,       &dicegame::set_threes,
    &dicegame::set_fours,      &dicegame::set_fives,      &dicegame::set_sixes,
    &dicegame::set_threekind,  &dicegame::set_fourkind,   &dicegame::set_fullhouse,
    &dicegame::set_smstraight, &dicegame::set_lgstraight, &dicegame::set_chance,
    &dicegame::set_fivekind,
};
constexpr int kImageRows = 3;
constexpr char kPip = 'o';

// The model shows faces only as images; a face has as many pips as its value.
int faceOf(const dicegame& game, int die) {
    const char* rows[kImageRows] = {};
    game.get_image(die, rows);
    int pips = 0;
    for (const char* row : rows)
        for (const char* p = row; p && *p; ++p) pips += *p == kPip;
    return pips;
}

}  // namespace

GameSimulator::GameSimulator(const pentova::strategy::StrategyTable& table) : table_(table) {}

int GameSimulator::play(dicegame& game) {
    using pentova::strategy::Choice;
    int used = 0;
    int upper = 0;
    for (int turn = 0; turn < kCategoryCount; ++turn) {
        const pentova::strategy::TurnPlan plan(table_, used, upper);
        // The strategy rolls all five dice first; the model would keep a die
        // held before the first roll, so make sure none is.
        for (int d = 0; d < kDiceCount; ++d)
            if (game.is_held(d)) game.hold(d);
        for (int rolls = 1; rolls <= kRollsPerTurn; ++rolls) {
            game.roll();
            std::array<int, kDiceCount> faces{};
            for (int d = 0; d < kDiceCount; ++d) faces[d] = faceOf(game, d);
            const Choice c = plan.best(faces, rolls);
            if (c.kind == Choice::Kind::Score) {
                (game.*kSetters[c.category])();
                used |= 1 << c.category;
                if (c.category <= SIXES) upper = std::min(kUpperBonusThreshold, upper + c.points);
                break;
            }
            for (int d = 0; d < kDiceCount; ++d)
                if (game.is_held(d) != c.hold[d]) game.hold(d);
        }
    }
    return game.get_score();
}

SimulationSummary GameSimulator::run(int64_t games, uint32_t seed,
                                     const std::function<void(int64_t)>& progress) {
    std::srand(seed);
    SimulationSummary s;
    s.finals.reserve(static_cast<size_t>(games));
    dicegame game;
    for (int64_t g = 0; g < games; ++g) {
        game.init();
        s.finals.push_back(play(game));
        if (game.get_bonus_score() > 0) ++s.bonusGames;
        if (game.get_fivekind() == pentova::strategy::kFiveKindScore) ++s.fiveKindGames;
        if (progress) progress(g + 1);
    }
    return s;
}
