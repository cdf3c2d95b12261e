// Checks the engine's score table against the game model itself over every
// ordered outcome of five dice. This executable replaces the C library's
// rand so the model's dice show chosen faces.
#include <gtest/gtest.h>

#include <array>
#include <deque>

#include "ScoreTable.h"
#include "dicegamecore.h"

namespace {

std::deque<int> queued;  // faces the next draws must produce
unsigned fallback = 1;

}  // namespace

// The model draws a face as rand() % 6 + 1.
extern "C" int rand() {
    if (!queued.empty()) {
        const int face = queued.front();
        queued.pop_front();
        return face - 1;
    }
    fallback = fallback * 1103515245u + 12345u;
    return static_cast<int>((fallback >> 16) & 0x7fff);
}

namespace {

using Setter = bool (dicegame::*)();
using Getter = int32_t (dicegame::*)() const;
struct Operations {
    Setter set;
    Getter get;
};
const std::array<Operations, kCategoryCount> kOperations{{
    {&dicegame::set_ones, &dicegame::get_ones},
    {&dicegame::set_twos, &dicegame::get_twos},
    {&dicegame::set_threes, &dicegame::get_threes},
    {&dicegame::set_fours, &dicegame::get_fours},
    {&dicegame::set_fives, &dicegame::get_fives},
    {&dicegame::set_sixes, &dicegame::get_sixes},
    {&dicegame::set_threekind, &dicegame::get_threekind},
    {&dicegame::set_fourkind, &dicegame::get_fourkind},
    {&dicegame::set_fullhouse, &dicegame::get_fullhouse},
    {&dicegame::set_smstraight, &dicegame::get_smstraight},
    {&dicegame::set_lgstraight, &dicegame::get_lgstraight},
    {&dicegame::set_chance, &dicegame::get_chance},
    {&dicegame::set_fivekind, &dicegame::get_fivekind},
}};

TEST(ScoreModelAgreement, EveryOutcomeEveryCategory) {
    using pentova::strategy::DiceSpace;
    const DiceSpace& space = DiceSpace::instance();
    const pentova::strategy::ScoreTable& table = pentova::strategy::ScoreTable::instance();
    dicegame game;
    int mismatches = 0;
    for (int outcome = 0; outcome < 7776; ++outcome) {
        std::array<int, kDiceCount> faces{};
        for (int d = 0, rest = outcome; d < kDiceCount; ++d, rest /= 6) faces[d] = rest % 6 + 1;
        const int roll = space.rollOf(faces);
        game.init();
        for (int c = 0; c < kCategoryCount; ++c) {
            queued.assign(faces.begin(), faces.end());
            game.roll();
            ASSERT_TRUE(queued.empty()) << "the roll drew every die";
            ASSERT_EQ(game.get_sub_score(), faces[0] + faces[1] + faces[2] + faces[3] + faces[4]);
            ASSERT_TRUE((game.*kOperations[c].set)());
            const int model = (game.*kOperations[c].get)();
            if (model != table.score(c, roll) && ++mismatches <= 10)
                ADD_FAILURE() << "category " << c << " faces " << faces[0] << faces[1] << faces[2]
                              << faces[3] << faces[4] << ": model " << model << ", engine "
                              << table.score(c, roll);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
