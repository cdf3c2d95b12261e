// The reasons behind a move, checked against the engine's own figures on
// fixed positions: a hold followed through the turn must come back to the
// engine's value of that hold, and where one roll is left the chances are
// those of a single die.
#include <gtest/gtest.h>

#include <cmath>

#include "Advisor.h"
#include "DecisionText.h"
#include "GameRecord.h"
#include "MoveReasons.h"
#include "ScriptedGames.h"
#include "categorytable.h"
#include "scorerules.h"

using namespace pentova::analysis;

namespace {

constexpr double kClose = 1e-3;  // the engine keeps floats
constexpr double kExact = 1e-12;
constexpr double kOneFace = 1.0 / 6.0;

pentova::strategy::Advisor& Engine() {
    static pentova::strategy::Advisor advisor([] {
        pentova::strategy::Advisor::Options o;
        o.cachePath = TRAINER_TEST_CACHE;
        return o;
    }());
    return advisor;
}

BoardState Rolled(const Faces& faces, int rolls,
                  std::initializer_list<std::pair<int, Faces>> entries = {}) {
    BoardState at = Replay::start(faces, true);
    for (const auto& [category, shown] : entries) {
        EXPECT_TRUE(Replay::step(at, game_move::roll({}, shown)));
        EXPECT_TRUE(Replay::step(at, game_move::enter(category)));
    }
    for (int r = 0; r < rolls; ++r) EXPECT_TRUE(Replay::step(at, game_move::roll({}, faces)));
    return at;
}

Held Holding(std::initializer_list<int> dice) {
    Held held{};
    for (int d : dice) held[d] = true;
    return held;
}

MoveReason ReasonOf(const BoardState& at, const Move& move) {
    MoveReasons reasons(Engine(), at, Engine().advise(at).value());
    return reasons.of(move);
}

struct Sampled {
    const char* name;
    BoardState at;
};

void PrintTo(const Sampled& s, std::ostream* out) { *out << s.name; }

class EveryHold : public testing::TestWithParam<Sampled> {};

}  // namespace

// Following the engine's play from every hold of a position comes back to
// the engine's value of that hold, and every turn ends in exactly one entry.
TEST_P(EveryHold, EndsWhereTheEngineSaysItWould) {
    const BoardState& at = GetParam().at;
    const auto advice = Engine().advise(at).value();
    ASSERT_FALSE(advice.holds.empty());
    MoveReasons reasons(Engine(), at, advice);
    for (const auto& hold : advice.holds) {
        const MoveReason r = reasons.of(Replay::roll(hold.hold));
        EXPECT_NEAR(r.outlook.endExpected, hold.expected, kClose);
        EXPECT_DOUBLE_EQ(r.outlook.expected, hold.expected);
        double entered = 0;
        for (double p : r.outlook.entered) entered += p;
        EXPECT_NEAR(entered, advice.gameOver ? 0.0 : 1.0, kExact);
        for (int c = THREEKIND; c < kCategoryCount; ++c)
            EXPECT_LE(r.outlook.made[c], 1.0 + kExact) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, EveryHold,
    testing::Values(Sampled{"first_turn_second_roll", Rolled({6, 3, 3, 2, 1}, 1)},
                    Sampled{"first_turn_third_roll", Rolled({6, 6, 5, 2, 1}, 2)},
                    Sampled{"carried_faces",
                            Rolled({5, 5, 2, 4, 1}, 0, {{CHANCE, {6, 5, 4, 2, 1}}})},
                    Sampled{"after_the_game",
                            [] {
                                const auto record = GameRecord::fromText(scripted::kHandWorkedGame);
                                return record->positions().back();
                            }()}),
    [](const auto& info) { return std::string(info.param.name); });

// With one roll left the turn ends on that roll: the chances are a die's.
TEST(TurnOutlook, OneRollLeftIsOneDie) {
    struct Case {
        Faces faces;
        Held held;
        int category;
        double made;
    };
    const Case cases[] = {
        {{6, 6, 6, 6, 2}, Holding({0, 1, 2, 3}), FIVEKIND, kOneFace},
        {{6, 6, 6, 6, 2}, Holding({0, 1, 2, 3}), FOURKIND, 1.0},
        {{6, 6, 6, 6, 2}, Holding({0, 1, 2, 3}), FULLHOUSE, 0.0},
        {{1, 2, 3, 4, 6}, Holding({0, 1, 2, 3}), LGSTRAIGHT, kOneFace},
        {{1, 2, 3, 4, 6}, Holding({0, 1, 2, 3}), SMSTRAIGHT, 1.0},
        {{2, 2, 5, 5, 1}, Holding({0, 1, 2, 3}), FULLHOUSE, 2 * kOneFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        const BoardState at = Rolled(c.faces, 2);
        const MoveReason r = ReasonOf(at, Replay::roll(c.held));
        EXPECT_EQ(r.kind, MoveReason::Kind::Hold);
        EXPECT_NEAR(r.outlook.made[c.category], c.made, kExact);
        EXPECT_EQ(r.outlook.made[CHANCE], Outlook::kNotAsked);
    }
}

TEST(TurnOutlook, BonusIsReachableWhileTheOpenBoxesCanMakeIt) {
    struct Case {
        int upper;
        int open;
        bool reachable;
    };
    const Case cases[] = {
        {0, 0b111111, true},    // 105 at most
        {60, 0, false},         // nothing left to enter
        {63, 0, true},          // earned
        {33, 0b100000, true},   // five 6's make 63
        {32, 0b100000, false},  // 62
        {0, 0b011111, true},    // 75 without the 6's
        {0, 0b001111, false},   // 50 from the 1's to the 4's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upper);
        EXPECT_EQ(TurnOutlook::bonusReachable(c.upper, c.open), c.reachable);
    }
}

// An entry's figures are the engine's: what the card holds after it and
// what the rest of the game adds add up to its expected final score.
TEST(MoveReasons, EntryFiguresAreTheEnginesSplitOfItsValue) {
    const BoardState at = Rolled({3, 3, 3, 5, 5}, 1, {{SIXES, {6, 6, 1, 2, 3}}});
    const auto advice = Engine().advise(at).value();
    MoveReasons reasons(Engine(), at, advice);
    for (const auto& o : advice.categories) {
        SCOPED_TRACE(o.category);
        const MoveReason r = reasons.of(Replay::enter(o.category));
        ASSERT_EQ(r.kind, MoveReason::Kind::Entry);
        EXPECT_EQ(r.entry.points, o.points);
        EXPECT_DOUBLE_EQ(r.entry.expected, o.expected);
        EXPECT_NEAR(at.total() + r.entry.points + r.entry.bonus + r.entry.later, o.expected,
                    kExact);
        EXPECT_NE(r.instead.category, o.category);
        EXPECT_EQ(r.entry.belowPar,
                  o.category <= SIXES ? std::max(0, 3 * (o.category + 1) - o.points) : 0);
    }
    // 3 3 3 in the 3's is par; 5 5 in the 5's is one five short of it.
    EXPECT_EQ(reasons.of(Replay::enter(THREES)).entry.belowPar, 0);
    EXPECT_EQ(reasons.of(Replay::enter(FIVES)).entry.belowPar, 5);
    EXPECT_EQ(reasons.of(Replay::enter(ONES)).entry.points, 0);
}

// The sentence names the engine's figures, as the board shows figures.
TEST(DecisionText, ReasonNamesTheEnginesFigures) {
    const BoardState at = Rolled({6, 3, 3, 2, 1}, 1);
    const auto advice = Engine().advise(at).value();
    MoveReasons reasons(Engine(), at, advice);
    const MoveReason best = reasons.of(advice.best);
    const MoveReason chosen = reasons.of(Replay::roll(Holding({0, 1, 2})));
    ASSERT_EQ(best.kind, MoveReason::Kind::Hold);
    ASSERT_FALSE(Replay::sameMove(best.move, chosen.move));
    const std::string text = DecisionText::reason(best, &chosen, at);
    SCOPED_TRACE(text);
    EXPECT_NE(text.find(DecisionText::advice(best.move, at).substr(1) + " keeps " +
                        DecisionText::figure(best.expected) + " expected final points"),
              std::string::npos);
    EXPECT_NE(text.find(DecisionText::figure(chosen.expected)), std::string::npos);
    EXPECT_NE(text.find(DecisionText::cost(best.expected - chosen.expected)), std::string::npos);
    // The category whose chances differ most is named with both chances.
    int most = -1;
    for (int c = THREEKIND; c < kCategoryCount; ++c)
        if (best.outlook.made[c] >= 0 &&
            (most < 0 || std::fabs(best.outlook.made[c] - chosen.outlook.made[c]) >
                             std::fabs(best.outlook.made[most] - chosen.outlook.made[most])))
            most = c;
    ASSERT_GE(most, 0);
    EXPECT_NE(text.find(std::string(category_table::at(most).label) + " " +
                        DecisionText::chance(best.outlook.made[most]) + " against " +
                        DecisionText::chance(chosen.outlook.made[most])),
              std::string::npos);
}

// Rolls that count only by the carry-over rule say that rule.
TEST(DecisionText, RollsOutsideATurnSayTheRule) {
    const auto record = GameRecord::fromText(scripted::kHandWorkedGame);
    ASSERT_TRUE(record) << record.error().reason;
    struct Case {
        BoardState at;
        const char* rule;
    };
    const Case cases[] = {
        {Rolled({5, 5, 2, 4, 1}, 0, {{CHANCE, {6, 5, 4, 2, 1}}}),
         "keep their faces from the last turn"},
        {record->positions().back(), "the faces they leave start the next game"},
    };
    for (const Case& c : cases) {
        const auto advice = Engine().advise(c.at).value();
        MoveReasons reasons(Engine(), c.at, advice);
        const MoveReason best = reasons.of(advice.best);
        const MoveReason all = reasons.of(Replay::roll({}));
        const std::string text = DecisionText::reason(best, &all, c.at);
        SCOPED_TRACE(text);
        EXPECT_NE(text.find(c.rule), std::string::npos);
        EXPECT_NE(text.find(DecisionText::figure(best.expected)), std::string::npos);
    }
}

// An entry beside another says what each scores now and what comes later.
TEST(DecisionText, EntrySaysNowAgainstLater) {
    const BoardState at = Rolled({3, 3, 3, 5, 5}, 3, {{SIXES, {6, 6, 1, 2, 3}}});
    const auto advice = Engine().advise(at).value();
    MoveReasons reasons(Engine(), at, advice);
    const MoveReason best = reasons.of(advice.best);
    ASSERT_EQ(best.kind, MoveReason::Kind::Entry);
    const MoveReason ones = reasons.of(Replay::enter(ONES));
    const std::string text = DecisionText::reason(best, &ones, at);
    SCOPED_TRACE(text);
    const std::string label = category_table::at(best.entry.category).label;
    EXPECT_NE(text.find(label + " scores " + std::to_string(best.entry.points)), std::string::npos);
    EXPECT_NE(text.find(DecisionText::figure(best.entry.later)), std::string::npos);
    EXPECT_NE(text.find(DecisionText::figure(std::fabs(ones.entry.later - best.entry.later))),
              std::string::npos);
    EXPECT_NE(DecisionText::reason(ones, nullptr, at).find("It takes a zero in 1's."),
              std::string::npos);
}
