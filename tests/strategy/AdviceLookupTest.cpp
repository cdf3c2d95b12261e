// Looking a move up in the engine's advice: holds that keep the same faces
// are one choice, whichever dice keep them.
#include <gtest/gtest.h>

#include "Advisor.h"

namespace {

using pentova::strategy::Action;
using pentova::strategy::Advice;
using Hold = std::array<bool, kDiceCount>;

// Dice 0, 2 and 4 all show a 3, so holding any one of them is the same choice.
constexpr std::array<int, kDiceCount> kFaces{3, 5, 3, 1, 3};

// The listed holds keep three 3s, one 3 and nothing. Keeping two 3s is not listed, which the null
// lookup below depends on.
Advice Sample() {
    Advice a;
    a.categories = {{THREEKIND, 15, 0, 210.5}, {THREES, 9, 0, 205.0}};
    // One representative a choice, as the engine lists them.
    a.holds = {{{true, false, true, false, true}, 220.0},
               {{true, false, false, false, false}, 212.0},
               {{}, 208.0}};
    a.newGame = 240.0;
    return a;
}

// Holds are matched by the faces they keep: die 4 alone keeps one 3, just like the listed die 0,
// and gets its 212. A move that the advice does not list gives -1.
TEST(AdviceLookupTest, ValueOfEachMove) {
    const Advice a = Sample();
    struct Case {
        const char* name;
        Action action;
        double value;
    };
    const Case cases[] = {
        {"the listed threes", {Action::Kind::Roll, {true, false, true, false, true}, -1, 0}, 220.0},
        {"one three, by another die",
         {Action::Kind::Roll, {false, false, false, false, true}, -1, 0},
         212.0},
        {"nothing held", {Action::Kind::Roll, {}, -1, 0}, 208.0},
        {"a hold not listed",
         {Action::Kind::Roll, {false, true, false, false, false}, -1, 0},
         -1.0},
        {"an open category", {Action::Kind::Score, {}, THREES, 0}, 205.0},
        {"a category not offered", {Action::Kind::Score, {}, CHANCE, 0}, -1.0},
        {"new game", {Action::Kind::NewGame, {}, -1, 0}, 240.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(a.valueOf(c.action, kFaces), c.value) << c.name;
}

TEST(AdviceLookupTest, OptionsAreFoundOrNull) {
    const Advice a = Sample();
    ASSERT_NE(a.categoryOption(THREEKIND), nullptr);
    EXPECT_EQ(a.categoryOption(THREEKIND)->points, 15);
    EXPECT_EQ(a.categoryOption(ONES), nullptr);
    // Dice 2 and 4 keep a pair of 3s. Each of them is held in the listed triple, but a partly
    // matching hold is not a match.
    const Hold twoThrees{false, false, true, false, true};
    EXPECT_EQ(a.holdOption(twoThrees, kFaces), nullptr);
    // Even the empty hold is found only when it is listed; an empty advice has no entry for it.
    EXPECT_EQ(Advice{}.holdOption(Hold{}, kFaces), nullptr);
}

}  // namespace
