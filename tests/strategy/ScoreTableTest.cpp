/*
 * Checks the engine's points by category and roll against values written out by hand. DiceSpace
 * first turns a set of faces into a roll index, and that index then reads the shared ScoreTable
 * both as a single score and through the category's row. A second test asks which totals a
 * category can give at all.
 */
#include <gtest/gtest.h>

#include "ScoreTable.h"

using pentova::strategy::DiceSpace;
using pentova::strategy::ScoreTable;

namespace {

struct Case {
    std::array<int, 5> faces;
    Category category;
    int points;
};

// Five equal dice count as three and four of a kind but not as a full house, which needs two
// different faces. Three and four of a kind score the sum of all five dice, so 3 2 3 2 3 gives 13
// and not 9. Several rolls are unsorted, so rollOf has to take the dice in any order.
TEST(ScoreTable, ScoresEdgeCases) {
    const Case cases[] = {
        {{1, 1, 1, 1, 1}, ONES, 5},        {{1, 1, 1, 1, 1}, THREEKIND, 5},
        {{1, 1, 1, 1, 1}, FOURKIND, 5},    {{1, 1, 1, 1, 1}, FULLHOUSE, 0},
        {{1, 1, 1, 1, 1}, SMSTRAIGHT, 0},  {{1, 1, 1, 1, 1}, CHANCE, 5},
        {{1, 1, 1, 1, 1}, FIVEKIND, 50},   {{6, 6, 6, 6, 6}, FULLHOUSE, 0},
        {{6, 6, 6, 6, 6}, SIXES, 30},      {{6, 6, 6, 6, 6}, FOURKIND, 30},
        {{2, 2, 3, 3, 3}, FULLHOUSE, 25},  {{3, 2, 3, 2, 3}, THREEKIND, 13},
        {{2, 2, 3, 3, 3}, FOURKIND, 0},    {{2, 2, 3, 3, 3}, TWOS, 4},
        {{2, 2, 3, 3, 3}, THREES, 9},      {{2, 2, 2, 2, 3}, FULLHOUSE, 0},
        {{2, 2, 2, 2, 3}, FOURKIND, 11},   {{2, 2, 2, 3, 4}, FULLHOUSE, 0},
        {{1, 2, 3, 4, 6}, SMSTRAIGHT, 30}, {{1, 2, 3, 4, 6}, LGSTRAIGHT, 0},
        {{3, 4, 5, 6, 6}, SMSTRAIGHT, 30}, {{1, 1, 2, 3, 4}, SMSTRAIGHT, 30},
        {{1, 2, 3, 5, 6}, SMSTRAIGHT, 0},  {{1, 2, 3, 5, 6}, LGSTRAIGHT, 0},
        {{1, 2, 3, 4, 5}, SMSTRAIGHT, 30}, {{5, 4, 3, 2, 1}, LGSTRAIGHT, 40},
        {{2, 3, 4, 5, 6}, LGSTRAIGHT, 40}, {{2, 3, 4, 5, 6}, SMSTRAIGHT, 30},
        {{1, 2, 4, 5, 6}, SMSTRAIGHT, 0},  {{6, 5, 4, 3, 3}, CHANCE, 21},
        {{5, 5, 5, 5, 4}, FIVEKIND, 0},    {{4, 4, 1, 1, 4}, FOURS, 12},
        {{5, 1, 5, 2, 5}, FIVES, 15},
    };
    const DiceSpace& space = DiceSpace::instance();
    const ScoreTable& table = ScoreTable::instance();
    for (const Case& c : cases) {
        const int roll = space.rollOf(c.faces);
        EXPECT_EQ(table.score(c.category, roll), c.points)
            << "category " << c.category << " faces " << c.faces[0] << c.faces[1] << c.faces[2]
            << c.faces[3] << c.faces[4];
        EXPECT_EQ(table.row(c.category)[roll], c.points);
    }
}

// The lowest roll is five 1s, so three of a kind and chance start at 5 and a total of 4 is out.
// Totals outside a category's range, such as -1 and 51, also have to get a plain false.
TEST(ScoreTable, PossibleScores) {
    struct Possible {
        Category category;
        int points;
        bool possible;
    };
    const Possible cases[] = {
        {ONES, 0, true},         {ONES, 5, true},        {ONES, 6, false},
        {TWOS, 3, false},        {SIXES, 24, true},      {SIXES, 25, false},
        {THREEKIND, 4, false},   {THREEKIND, 5, true},   {THREEKIND, 30, true},
        {FOURKIND, 0, true},     {FULLHOUSE, 25, true},  {FULLHOUSE, 20, false},
        {SMSTRAIGHT, 40, false}, {LGSTRAIGHT, 40, true}, {CHANCE, 0, false},
        {CHANCE, 4, false},      {FIVEKIND, 50, true},   {FIVEKIND, 51, false},
        {FIVEKIND, -1, false},
    };
    for (const Possible& c : cases)
        EXPECT_EQ(ScoreTable::instance().isPossible(c.category, c.points), c.possible)
            << "category " << c.category << " points " << c.points;
}

}  // namespace
