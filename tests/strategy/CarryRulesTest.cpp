// The game's own rules on cards with a category or two left, where the
// optimal expectation can be worked out by hand: faces left by the previous
// turn may be held before the first roll.
#include <gtest/gtest.h>

#include <initializer_list>

#include "HandWorked.h"
#include "StrategyTable.h"
#include "TurnStages.h"

using namespace pentova::strategy;
using namespace pentova::strategy::hand_worked;

namespace {

struct Start {
    const char* what;
    std::initializer_list<int> open;
    int upper;
    std::array<int, kDice> faces;
    double expected;
};

TEST(CarryRules, TurnStartWithFacesShowing) {
    const Start cases[] = {
        {"five alike, only Pentova open: hold all five, roll, enter",
         {FIVEKIND},
         0,
         {3, 3, 3, 3, 3},
         50.0},
        {"Chance: keep the 5 and the 6s, roll the rest",
         {CHANCE},
         0,
         {1, 2, 5, 6, 6},
         2 * kBestDieOfThree + 5 + 6 + 6},
        {"Chance: nothing worth keeping", {CHANCE}, 0, {1, 2, 3, 4, 1}, 5 * kBestDieOfThree},
        {"sixes: two held, one 6 earns the bonus",
         {SIXES},
         57,
         {6, 1, 6, 1, 1},
         6 * (2 + 3 * kHitInThree) + kUpperBonus},
        {"sixes at the threshold already passed", {SIXES}, 63, {6, 6, 6, 6, 6}, 30.0},
        {"large straight showing, only it open", {LGSTRAIGHT}, 0, {2, 3, 4, 5, 6}, 40.0},
    };
    for (const Start& c : cases) {
        const int used = allBut(c.open);
        CarryTable table;
        table.computeFrom(used, 1);
        TurnStages<Rules::Carry> stages;
        stages.solveTurn(table, used);
        const int roll = DiceSpace::instance().rollOf(c.faces);
        const int lane = UpperLanes::instance().laneOf(used, c.upper);
        EXPECT_NEAR(stages.rollValue(0, roll, lane), c.expected, 1e-4) << c.what;
    }
}

TEST(CarryRules, HiddenFacesAreAsIfAllFiveWereRolled) {
    const int used = allBut({CHANCE});
    CarryTable table;
    table.computeFrom(used, 1);
    TurnStages<Rules::Carry> stages;
    stages.solveTurn(table, used);
    EXPECT_NEAR(stages.keepValue(kRollsPerTurn, 0, 0), 5 * kBestDieOfThree, 1e-4);
}

TEST(CarryRules, FacesCarryIntoTheNextTurn) {
    // Pentova and Chance open: five 6s entered as Pentova leave five 6s
    // showing, held and entered as Chance: 50 + 30 is certain.
    const int used = allBut({FIVEKIND, CHANCE});
    CarryTable table;
    table.computeFrom(used, 1);
    TurnStages<Rules::Carry> stages;
    stages.solveTurn(table, used);
    const int sixes = DiceSpace::instance().rollOf({6, 6, 6, 6, 6});
    EXPECT_NEAR(stages.rollValue(0, sixes, 0), 80.0, 1e-4);
    EXPECT_NEAR(table.value(used | (1 << FIVEKIND), 0, sixes), 30.0, 1e-4);
}

}  // namespace
