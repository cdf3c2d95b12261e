#include <gtest/gtest.h>

#include "CoachOptions.h"

namespace {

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
        {{"--dice", "1,2,3,4,5", "--rolls", "4"}, "--rolls:", "0, 1, 2 or 3"},
        {{"--dice", "1,2,3,4,5", "--rolls", "-1"}, "--rolls:", "'-1'"},
        {{"--dice", "1,2,3,4,5", "--rolls=two"}, "--rolls:", "'two'"},
        {{"--used", "onez=3"}, "--used:", "unknown category 'onez'"},
        {{"--used", "onez=3"}, "--used:", "'Sm. Straight' (smstraight)"},
        {{"--used", "3 of a Kindd=5"}, "--used:", "unknown category"},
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
        {{"simulate", "0"}, "simulate:", "must be positive, got 0"},
        {{"simulate", "-5"}, "simulate:", "must be positive, got -5"},
        {{"simulate", "2000000000"}, "simulate:", "at most 1000000000"},
        {{"simulate", "10", "--table", "/x"}, "--table:", "uses no file"},
        {{"--held", "1"}, "--held:", "needs --dice"},
        {{"--used", "ones=1", "--used", "twos=2"}, "--used:", "in one list"},
        {{"simulate", "ten"}, "simulate:", "'ten'"},
        {{"simulate", "10", "--seed", "-1"}, "--seed:", "unsigned"},
        {{"simulate", "10", "--dice", "1,2,3,4,5"}, "--dice:", "simulate"},
        {{"simulate", "10", "20"}, "unknown argument", "'20'"},
        {{"--rules", "old"}, "--rules:", "'real' or 'roll-all'"},
        {{"--held", "6"}, "--held:", "die 1..5"},
        {{"--held", "2,2"}, "--held:", "given twice"},
        {{"--hidden", "--dice", "1,2,3,4,5", "--rolls", "0"}, "--hidden:", "--dice"},
        {{"--hidden", "--used", "ones=3"}, "--hidden:", "empty card"},
        {{"--hidden=yes"}, "--hidden:", "no value"},
    };
    for (const Case& c : cases) {
        const auto r = CoachOptions::parse(c.args);
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        EXPECT_FALSE(r.has_value()) << joined;
        EXPECT_EQ(r.error().reason.rfind(c.prefix, 0), 0u) << joined << "-> " << r.error().reason;
        EXPECT_NE(r.error().reason.find(c.detail), std::string::npos)
            << joined << "-> " << r.error().reason;
        EXPECT_EQ(r.error().reason.find('\n'), std::string::npos) << joined;
    }
}

TEST(CoachOptions, ReadsAState) {
    const auto r =
        CoachOptions::parse({"--used", "ones=3,sixes=24,fullhouse=25", "--dice=1,3,3,5,6",
                             "--rolls", "2", "--top", "3", "--table", "/x/t.bin"});
    ASSERT_TRUE(r.has_value()) << r.error().reason;
    EXPECT_EQ(r->mode, CoachRequest::Mode::Advise);
    const pentova::strategy::BoardState& s = r->state;
    for (int c = 0; c < kCategoryCount; ++c)
        EXPECT_EQ(s.used[c], c == ONES || c == SIXES || c == FULLHOUSE) << c;
    EXPECT_EQ(s.scores[SIXES], 24);
    EXPECT_EQ(r->upperSum(), 27);
    EXPECT_EQ(r->pointsSoFar(), 52);
    EXPECT_TRUE(r->diceGiven);
    EXPECT_EQ(s.faces, (std::array<int, 5>{1, 3, 3, 5, 6}));
    EXPECT_EQ(s.rolls, 2);
    EXPECT_TRUE(s.facesVisible);
    EXPECT_EQ(r->top, 3);
    EXPECT_EQ(r->table, "/x/t.bin");
    EXPECT_EQ(r->rules, pentova::strategy::Rules::Carry);
}

TEST(CoachOptions, BoardNamesAndShortNamesAlike) {
    struct Case {
        const char* name;
        int category;
    };
    const Case cases[] = {
        {"3 of a Kind", THREEKIND},
        {"3 OF A KIND", THREEKIND},
        {"3ofakind", THREEKIND},
        {"threekind", THREEKIND},
        {"Sm. Straight", SMSTRAIGHT},
        {"sm straight", SMSTRAIGHT},
        {"Lg. Straight", LGSTRAIGHT},
        {"Pentova", FIVEKIND},
        {"pentova", FIVEKIND},
        {"fivekind", FIVEKIND},
        {"1's", ONES},
        {"6's", SIXES},
        {"Full House", FULLHOUSE},
        {" chance ", CHANCE},
    };
    for (const Case& c : cases) {
        const int points = c.category == FULLHOUSE                       ? 25
                           : c.category == SIXES || c.category == CHANCE ? 18
                                                                         : 0;
        const std::string used = std::string(c.name) + "=" + std::to_string(points);
        const auto r = CoachOptions::parse({"--used", used});
        ASSERT_TRUE(r.has_value()) << c.name << ": " << r.error().reason;
        EXPECT_TRUE(r->state.used[c.category]) << c.name;
        EXPECT_EQ(r->usedCount(), 1) << c.name;
    }
}

TEST(CoachOptions, EveryOptionAtMostOnce) {
    const std::vector<std::vector<std::string>> once = {
        {"--used", "ones=3"}, {"--dice", "1,2,3,4,5"}, {"--rolls", "1"},
        {"--held", "1"},      {"--top", "2"},          {"--rules", "real"},
        {"--table", "/x"},    {"--threads", "2"},      {"--hidden"},
    };
    for (const auto& option : once) {
        std::vector<std::string> args = option;
        args.insert(args.end(), option.begin(), option.end());
        const auto r = CoachOptions::parse(args);
        EXPECT_FALSE(r.has_value()) << option[0];
        EXPECT_EQ(r.error().reason.rfind(option[0] + ": given twice", 0), 0u) << r.error().reason;
    }
    const auto seed = CoachOptions::parse({"simulate", "5", "--seed", "1", "--seed=2"});
    EXPECT_EQ(seed.error().reason, "--seed: given twice");
}

TEST(CoachOptions, StatesOfEveryKind) {
    struct Case {
        std::vector<std::string> args;
        int rolls;
        bool visible;
        int used;
    };
    const Case cases[] = {
        {{"--dice", "6,6,6,6,6", "--rolls", "0"}, 0, true, 0},  // New Game, faces showing
        {{"--hidden"}, 0, false, 0},                            // a fresh program
        {{"--rolls", "0", "--used", "chance=20", "--dice", "2,2,5,5,5"}, 0, true, 1},
        {{"--used",
          "ones=1,twos=2,threes=3,fours=4,fives=5,sixes=6,threekind=0,fourkind=0,fullhouse=0,"
          "smstraight=0,lgstraight=0,chance=5,fivekind=0",
          "--dice", "1,1,1,1,1", "--rolls", "1"},
         1,
         true,
         13},  // game over, one roll made since
    };
    for (const Case& c : cases) {
        const auto r = CoachOptions::parse(c.args);
        ASSERT_TRUE(r.has_value()) << c.args[0] << ": " << r.error().reason;
        EXPECT_EQ(r->state.rolls, c.rolls) << c.args[0];
        EXPECT_EQ(r->state.facesVisible, c.visible) << c.args[0];
        EXPECT_EQ(r->usedCount(), c.used) << c.args[0];
    }
}

TEST(CoachOptions, BonusCountsOnceTheUpperSumReachesIt) {
    struct Case {
        const char* used;
        int points;
    };
    const Case cases[] = {
        {"ones=2,twos=6,threes=9,fours=12,fives=15,sixes=18", 62},
        {"ones=3,twos=6,threes=9,fours=12,fives=15,sixes=18", 63 + 35},
        {"sixes=30,fives=25,fours=8,chance=20", 63 + 35 + 20},
    };
    for (const Case& c : cases) {
        const auto r = CoachOptions::parse({"--used", c.used});
        ASSERT_TRUE(r.has_value()) << r.error().reason;
        EXPECT_EQ(r->pointsSoFar(), c.points) << c.used;
    }
}

TEST(CoachOptions, SimulateAndHelp) {
    const std::vector<std::vector<std::string>> orders = {
        {"simulate", "1000", "--seed", "7", "--threads", "2", "--rules", "roll-all"},
        {"--threads", "2", "--rules=roll-all", "simulate", "1000", "--seed", "7"},
        {"--seed=7", "--threads=2", "--rules", "roll-all", "simulate", "1000"},
    };
    for (const auto& args : orders) {
        const auto s = CoachOptions::parse(args);
        ASSERT_TRUE(s.has_value()) << args[0] << ": " << s.error().reason;
        EXPECT_EQ(s->mode, CoachRequest::Mode::Simulate);
        EXPECT_EQ(s->games, 1000);
        EXPECT_EQ(*s->seed, 7u);
        EXPECT_EQ(s->threads, 2);
        EXPECT_EQ(s->rules, pentova::strategy::Rules::RollAll);
    }
    EXPECT_EQ(CoachOptions::parse({"--dice", "9", "--help"})->mode, CoachRequest::Mode::Help);
    EXPECT_TRUE(CoachOptions::parse({})) << "no state: a new game";
}

}  // namespace
