/*
 * Passes argument lists to CoachOptions::parse and checks the result it returns. A refused list
 * must leave ok false and give a one-line error that names the option or argument at fault. An
 * accepted list fills a request whose mode tells advice, simulation and help apart, and the tests
 * read its other fields only after ok has been asserted. The card totals are derived from the
 * scores given with --used, including the upper bonus.
 */
#include <gtest/gtest.h>

#include "CoachOptions.h"

namespace {

// Each row must fail for its own reason, so the prefix and the detail are both checked. Dice and
// rolls are refused one without the other, and the last row fills all thirteen categories, after
// which dice have no turn to belong to.
TEST(CoachOptions, ErrorsNameTheField) {
    struct Case {
        std::vector<std::string> args;
        const char* prefix;  // the error starts with this
        const char* detail;  // and contains this
    };
    const Case cases[] = {
        {{"--dice", "1,2,3,4"}, "--dice:", "five faces"},
        {{"--dice", "1,2,3,4,7", "--rolls", "1"}, "--dice:", "'7'"},
        {{"--dice", "1,2,x,4,5", "--rolls", "1"}, "--dice:", "'x'"},
        {{"--dice", "1,2,3,4,5,6", "--rolls", "1"}, "--dice:", "five faces"},
        {{"--dice", "1,2,3,4,5"}, "--rolls:", "needed with --dice"},
        {{"--rolls", "2"}, "--dice:", "needed with --rolls"},
        {{"--dice", "1,2,3,4,5", "--rolls", "4"}, "--rolls:", "1, 2 or 3"},
        {{"--dice", "1,2,3,4,5", "--rolls", "0"}, "--rolls:", "1, 2 or 3"},
        {{"--dice", "1,2,3,4,5", "--rolls=two"}, "--rolls:", "'two'"},
        {{"--used", "onez=3"}, "--used:", "unknown category 'onez'"},
        {{"--used", "ones=6"}, "--used:", "'ones'"},
        {{"--used", "twos=3"}, "--used:", "not a possible score"},
        {{"--used", "fullhouse=20"}, "--used:", "not a possible score"},
        {{"--used", "ones=1,ones=2"}, "--used:", "given twice"},
        {{"--used", "ones"}, "--used:", "NAME=SCORE"},
        {{"--used", "ones=3,"}, "--used:", "NAME=SCORE"},
        {{"--used", "sixes=-6"}, "--used:", "not a possible score"},
        {{"--used"}, "--used:", "missing value"},
        {{"--top", "-1"}, "--top:", "0..64"},
        {{"--threads", "0"}, "--threads:", "1..1024"},
        {{"--table", ""}, "--table:", "empty"},
        {{"--bogus"}, "unknown argument", "--bogus"},
        {{"extra"}, "unknown argument", "extra"},
        {{"--seed", "3"}, "--seed:", "simulate"},
        {{"simulate"}, "simulate:", "number of games"},
        {{"simulate", "0"}, "simulate:", "'0'"},
        {{"simulate", "ten"}, "simulate:", "'ten'"},
        {{"simulate", "10", "--seed", "-1"}, "--seed:", "unsigned"},
        {{"simulate", "10", "--dice", "1,2,3,4,5"}, "--dice:", "simulate"},
        {{"--used",
          "ones=1,twos=2,threes=3,fours=4,fives=5,sixes=6,threekind=0,fourkind=0,fullhouse=0,"
          "smstraight=0,"
          "lgstraight=0,chance=5,fivekind=0",
          "--dice", "1,1,1,1,1", "--rolls", "1"},
         "--dice:",
         "game is over"},
    };
    for (const Case& c : cases) {
        const CoachOptions::Result r = CoachOptions::parse(c.args);
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        EXPECT_FALSE(r.ok) << joined;
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the error begins with the prefix.
        EXPECT_EQ(r.error.rfind(c.prefix, 0), 0u) << joined << "-> " << r.error;
        EXPECT_NE(r.error.find(c.detail), std::string::npos) << joined << "-> " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << joined;
    }
}

TEST(CoachOptions, ReadsAState) {
    // Mixes both spellings, the value after an equals sign and the value as the next argument.
    const CoachOptions::Result r =
        CoachOptions::parse({"--used", "ones=3,sixes=24,fullhouse=25", "--dice=1,3,3,5,6",
                             "--rolls", "2", "--top", "3", "--table", "/x/t.bin"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.request.mode, CoachRequest::Mode::Advise);
    EXPECT_EQ(r.request.used, (1 << ONES) | (1 << SIXES) | (1 << FULLHOUSE));
    EXPECT_EQ(r.request.scores[SIXES], 24);
    // Ones and sixes give 3 + 24; the full house is not in the upper section.
    EXPECT_EQ(r.request.upperSum(), 27);
    // 27 + 25 = 52. The upper sum is below 63, so no bonus is added.
    EXPECT_EQ(r.request.pointsSoFar(), 52);
    EXPECT_EQ(*r.request.dice, (std::array<int, 5>{1, 3, 3, 5, 6}));
    EXPECT_EQ(r.request.rolls, 2);
    EXPECT_EQ(r.request.top, 3);
    EXPECT_EQ(r.request.table, "/x/t.bin");
}

TEST(CoachOptions, BonusCountsOnceTheUpperSumReachesIt) {
    struct Case {
        const char* used;
        int points;
    };
    // The first card sums to 62, one short of the bonus. Three ones instead of two make it 63 and
    // add 35. The third reaches 63 with just three categories, 30 + 25 + 8, so the bonus does not
    // wait for a full upper section, and Chance adds 20 without counting towards it.
    const Case cases[] = {
        {"ones=2,twos=6,threes=9,fours=12,fives=15,sixes=18", 62},
        {"ones=3,twos=6,threes=9,fours=12,fives=15,sixes=18", 63 + 35},
        {"sixes=30,fives=25,fours=8,chance=20", 63 + 35 + 20},
    };
    for (const Case& c : cases) {
        const CoachOptions::Result r = CoachOptions::parse({"--used", c.used});
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.request.pointsSoFar(), c.points) << c.used;
    }
}

TEST(CoachOptions, SimulateAndHelp) {
    const CoachOptions::Result s =
        CoachOptions::parse({"simulate", "1000", "--seed", "7", "--threads", "2"});
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(s.request.mode, CoachRequest::Mode::Simulate);
    EXPECT_EQ(s.request.games, 1000);
    EXPECT_EQ(*s.request.seed, 7u);
    EXPECT_EQ(s.request.threads, 2);
    // Help wins over the bad dice value that stands before it, so the mode is Help although 9 is
    // no face.
    EXPECT_EQ(CoachOptions::parse({"--dice", "9", "--help"}).request.mode,
              CoachRequest::Mode::Help);
    EXPECT_TRUE(CoachOptions::parse({}).ok) << "no state: a new game";
}

}  // namespace
