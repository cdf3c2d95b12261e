// Checks the engine's score table (its layout of the game's rules by roll)
// against the game model itself over every ordered outcome of five dice. This executable replaces
// the C library's rand so the model's dice show chosen faces.
#include <gtest/gtest.h>

#include <array>
#include <deque>

#include "ScoreTable.h"
#include "categorytable.h"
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
            ASSERT_TRUE((game.*category_table::at(c).set)());
            const int model = (game.*category_table::at(c).get)();
            if (model != table.score(c, roll) && ++mismatches <= 10)
                ADD_FAILURE() << "category " << c << " faces " << faces[0] << faces[1] << faces[2]
                              << faces[3] << faces[4] << ": model " << model << ", engine "
                              << table.score(c, roll);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
