#include "GameWatch.h"

#include <array>

#include "PentovaView.h"
#include "dicegamecore.h"

namespace {

constexpr int kImageRows = 3;
constexpr char kPip = 'o';

using Reader = int32_t (dicegame::*)() const;
// A std::array: GCC's bounds check misreads a plain array of member pointers.
constexpr std::array<Reader, kCategoryCount> kReaders = {
    &dicegame::get_ones,       &dicegame::get_twos,       &dicegame::get_threes,
    &dicegame::get_fours,      &dicegame::get_fives,      &dicegame::get_sixes,
    &dicegame::get_threekind,  &dicegame::get_fourkind,   &dicegame::get_fullhouse,
    &dicegame::get_smstraight, &dicegame::get_lgstraight, &dicegame::get_chance,
    &dicegame::get_fivekind,
};

}  // namespace

int GameWatch::faceOf(const dicegame& game, int die) {
    // The model shows a face only as its image: as many pips as its value.
    const char* rows[kImageRows] = {};
    game.get_image(die, rows);
    int pips = 0;
    for (const char* row : rows)
        for (const char* p = row; p && *p; ++p) pips += *p == kPip;
    return pips;
}

TableState GameWatch::read(const dicegame& game) const {
    TableState s;
    int lower = 0;
    for (int c = 0; c < kCategoryCount; ++c) {
        if (!game.is_scored(c)) continue;
        s.used |= 1 << c;
        const int points = (game.*kReaders[c])();
        s.scores[c] = points;
        (c <= SIXES ? s.upper : lower) += points;
    }
    // The same rule the model's latch follows; read without latching it.
    const int bonus = s.upper >= kUpperBonusThreshold ? kUpperBonus : 0;
    s.points = s.upper + bonus + lower;
    for (int d = 0; d < kDiceCount; ++d) {
        s.faces[d] = faceOf(game, d);
        if (game.is_held(d)) s.heldMask |= 1 << d;
    }
    s.rolls = rolls_;
    s.facesSeen = seen_;
    return s;
}

std::optional<Move> GameWatch::follow(uint32 what, const TableState& before,
                                      const dicegame& after) {
    if (what == ID_ROLL) {
        if (rolls_ >= kRollsPerTurn) return std::nullopt;  // the model ignores it too
        ++rolls_;
        seen_ = true;
        if (!before.canRoll()) return std::nullopt;  // rolls after the game's end
        return Move{Move::Kind::Roll, before.heldMask, -1};
    }
    if (what == ID_NEW) {
        rolls_ = 0;
        return std::nullopt;
    }
    if (what >= ID_ONES && what <= ID_FIVEKIND) {
        const int c = static_cast<int>(what - ID_ONES);
        if ((before.used & (1 << c)) || !after.is_scored(c)) return std::nullopt;  // refused
        rolls_ = 0;
        return Move{Move::Kind::Enter, 0, c};
    }
    return std::nullopt;
}
