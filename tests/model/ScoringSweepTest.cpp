/*
 * Plays the game through all 7776 ordered hands and compares its scores and dice predicates with
 * ReferenceRules. Each hand is built by combination(), forced onto the fixture's one game through
 * GameProbe, and either scored in every category by score_all() or put to the predicates directly.
 * Differences go through mismatch(), which prints a few and counts them all, so each test ends by
 * requiring that count to be zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "GameProbe.h"
#include "ReferenceRules.h"
#include "ScriptedRand.h"
#include "dicegamecore.h"

// Every ordered combination of five faces, checked against rules written
// independently from the sorted faces.
namespace {

constexpr int kFaceCount = 6;
constexpr int kCombinations = 7776;  // 6^5
constexpr int kMaxStraightAsked = kFaceCount;
constexpr int kReported = 5;

using Card = std::array<int32_t, kCategoryCount>;

// Reads index as a five-digit number in base 6, lowest digit first, so each index below 7776 gives
// a different hand: 0 is 1 1 1 1 1, 7 is 2 2 1 1 1 and 7775 is 6 6 6 6 6.
Faces combination(int index) {
    Faces f{};
    for (int i = 0; i < kDiceCount; ++i) {
        f[i] = index % kFaceCount + 1;
        index /= kFaceCount;
    }
    return f;
}

class ScoringSweepTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptedRand::Reset(); }

    // Plays one game that enters the same faces in every category.
    Card score_all(const Faces& faces) {
        game.init();
        Card card{};
        for (int32_t c = 0; c < kCategoryCount; ++c) {
            GameProbe::roll_to(game, faces);
            EXPECT_TRUE(GameProbe::set(game, c));
            card[c] = GameProbe::get(game, c);
        }
        return card;
    }

    void mismatch(const Faces& faces, const std::string& what, int32_t got, int32_t want) {
        // A broken rule can differ on thousands of hands; past the fifth the differences are only
        // counted, which still fails the closing check.
        if (++mismatches <= kReported)
            ADD_FAILURE() << what << " of " << ::testing::PrintToString(faces) << ": " << got
                          << ", expected " << want;
    }

    dicegame game;
    int mismatches = 0;
};

TEST_F(ScoringSweepTest, EveryCategoryMatchesTheReferenceRule) {
    for (int i = 0; i < kCombinations; ++i) {
        const Faces faces = combination(i);
        const Card card = score_all(faces);
        for (int32_t c = 0; c < kCategoryCount; ++c) {
            const int32_t want = ReferenceRules::score(c, faces);
            if (card[c] != want) mismatch(faces, GameProbe::name(c), card[c], want);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(ScoringSweepTest, PredicatesMatchTheReference) {
    for (int i = 0; i < kCombinations; ++i) {
        const Faces faces = combination(i);
        game.newroll();
        GameProbe::roll_to(game, faces);
        const int group = ReferenceRules::longest_group(faces);
        const int run = ReferenceRules::longest_run(faces);
        for (int n = 1; n <= kDiceCount; ++n)
            if (game.is_kind(n) != (group >= n))
                mismatch(faces, "is_kind(" + std::to_string(n) + ")", !(group >= n), group >= n);
        // Lengths up to 6 are asked, one more than five dice can form, so the answer no is checked
        // even for 1 2 3 4 5.
        for (int n = 1; n <= kMaxStraightAsked; ++n)
            if (game.is_straight(n) != (run >= n))
                mismatch(faces, "is_straight(" + std::to_string(n) + ")", !(run >= n), run >= n);
        const bool full = ReferenceRules::full_house(faces);
        if (game.is_full_house() != full) mismatch(faces, "is_full_house", !full, full);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(ScoringSweepTest, ScoresDoNotDependOnTheOrderOfTheDice) {
    std::map<Faces, Card> by_hand;
    for (int i = 0; i < kCombinations; ++i) {
        const Faces faces = combination(i);
        Faces sorted = faces;
        std::sort(sorted.begin(), sorted.end());
        const Card card = score_all(faces);
        // The first order seen of a hand sets its card; emplace leaves that entry alone for later
        // orders, which are compared with it.
        const auto [it, first] = by_hand.emplace(sorted, card);
        if (first) continue;
        for (int32_t c = 0; c < kCategoryCount; ++c)
            if (card[c] != it->second[c])
                mismatch(faces, GameProbe::name(c), card[c], it->second[c]);
    }
    constexpr size_t kDistinctHands = 252;  // multisets of five faces
    EXPECT_EQ(by_hand.size(), kDistinctHands);
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
