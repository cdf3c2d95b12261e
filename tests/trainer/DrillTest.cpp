// The drill's deck and its file: spaced repetition counted in questions,
// positions written as words and read back, and a file kept with the same
// care as the statistics (foreign, damaged and newer files left alone, two
// writers both counted).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "DrillQuiz.h"
#include "DrillStore.h"
#include "ScratchDir.h"

namespace fs = std::filesystem;
using pentova::analysis::Replay;
using pentova::strategy::BoardState;

namespace {

BoardState At(std::array<int, kDiceCount> faces, int rolls,
              std::initializer_list<std::pair<int, std::array<int, kDiceCount>>> entries = {}) {
    BoardState at = Replay::start(faces, true);
    for (const auto& [category, shown] : entries) {
        EXPECT_TRUE(Replay::step(at, game_move::roll({}, shown)));
        EXPECT_TRUE(Replay::step(at, game_move::enter(category)));
    }
    for (int r = 0; r < rolls; ++r) EXPECT_TRUE(Replay::step(at, game_move::roll({}, faces)));
    return at;
}

DrillDeck Deck(int positions) {
    DrillDeck deck;
    for (int i = 0; i < positions; ++i)
        deck.offer(At({1, 2, 3, 4, (i % 6) + 1}, 1 + i / 6), 1.0 + i);
    return deck;
}

}  // namespace

TEST(DrillDeck, AMissedPositionComesBackSoonerThanOneAnsweredRight) {
    DrillDeck deck = Deck(6);
    const std::string first = deck.next()->key;
    ASSERT_TRUE(deck.answer(first, false));
    const std::string second = deck.next()->key;
    ASSERT_NE(second, first);
    ASSERT_TRUE(deck.answer(second, true));
    // Count the questions until each is asked again.
    int firstBack = 0, secondBack = 0;
    for (int q = 1; q <= 20 && (!firstBack || !secondBack); ++q) {
        const std::string key = deck.next()->key;
        if (key == first && !firstBack) firstBack = q;
        if (key == second && !secondBack) secondBack = q;
        deck.answer(key, true);
    }
    // The second and firstBack - 1 others came between the miss and its return.
    EXPECT_EQ(1 + firstBack - 1, DrillDeck::kMissGap);
    EXPECT_GT(secondBack, firstBack);
}

TEST(DrillDeck, RightAnswersInARowDoubleTheGap) {
    for (int box = 1; box < DrillDeck::kTopBox; ++box)
        EXPECT_EQ(DrillDeck::gapFor(box + 1), 2 * DrillDeck::gapFor(box)) << box;
    EXPECT_LT(DrillDeck::gapFor(0), DrillDeck::gapFor(1));
    DrillDeck deck = Deck(1);
    const std::string key = deck.next()->key;
    for (int i = 0; i < DrillDeck::kTopBox + 3; ++i) deck.answer(key, true);
    EXPECT_EQ(deck.items()[0].box, DrillDeck::kTopBox);
    EXPECT_EQ(deck.items()[0].right, DrillDeck::kTopBox + 3);
    // Alone in the deck it is still asked, though not due.
    EXPECT_EQ(deck.next()->key, key);
}

TEST(DrillDeck, TheCostliestDuePositionIsAskedFirstAndAFullDeckDropsTheBestLearned) {
    DrillDeck deck = Deck(3);
    EXPECT_DOUBLE_EQ(deck.next()->cost, 3.0);
    EXPECT_FALSE(deck.offer(At({1, 2, 3, 4, 1}, 1), 9.0)) << "known already";
    DrillDeck full;
    for (size_t i = 0; full.items().size() < DrillDeck::kMaxItems; ++i)
        full.offer(At({1 + static_cast<int>(i % 6), 1 + static_cast<int>(i / 6 % 6),
                       1 + static_cast<int>(i / 36 % 6), 2, 2},
                      1 + static_cast<int>(i / 216)),
                   1.0 + static_cast<double>(i));
    const std::string learned = full.items()[5].key;
    full.answer(learned, true);
    ASSERT_TRUE(full.offer(At({6, 6, 6, 6, 6}, 2, {{CHANCE, {6, 5, 4, 3, 1}}}), 0.5));
    EXPECT_EQ(full.items().size(), DrillDeck::kMaxItems);
    for (const auto& item : full.items()) EXPECT_NE(item.key, learned);
}

TEST(DrillDeck, PositionsAreWordsThatReadBack) {
    const BoardState positions[] = {
        At({3, 3, 1, 5, 2}, 1),
        At({6, 6, 6, 6, 2}, 3, {{SIXES, {6, 6, 6, 1, 2}}, {FULLHOUSE, {2, 2, 3, 3, 3}}}),
        At({5, 5, 2, 4, 1}, 0, {{CHANCE, {6, 5, 4, 2, 1}}, {ONES, {2, 2, 2, 3, 4}}}),
    };
    for (const BoardState& at : positions) {
        const std::string key = DrillDeck::keyOf(at);
        SCOPED_TRACE(key);
        EXPECT_EQ(key.find(' '), std::string::npos);
        const auto back = DrillDeck::positionOf(key);
        ASSERT_TRUE(back);
        EXPECT_EQ(static_cast<const game_state&>(*back), static_cast<const game_state&>(at));
    }
    const char* refused[] = {
        "",
        "33152r1h00000c-.-.-.-.-.-.-.-.-.-.-.-",              // a category short
        "33172r1h00000c-.-.-.-.-.-.-.-.-.-.-.-.-",            // a face of 7
        "33152r4h00000c-.-.-.-.-.-.-.-.-.-.-.-.-",            // a fourth roll
        "33152r1h00000c-.-.7.-.-.-.-.-.-.-.-.-.-",            // 7 in the 3's
        "33152r1h00000c-.-.-.-.-.-.-.-.24.-.-.-.-",           // a full house of 24
        "33152r1h00000c-.-.09.-.-.-.-.-.-.-.-.-.-",           // a padded number
        "33152r1h00000c3.6.9.12.15.18.20.20.25.30.40.20.50",  // a full card
    };
    for (const char* key : refused) EXPECT_FALSE(DrillDeck::positionOf(key)) << key;
}

TEST(DrillDeck, TextReadsBackAndAnythingElseIsRefused) {
    DrillDeck deck = Deck(4);
    deck.answer(deck.next()->key, false);
    deck.answer(deck.next()->key, true);
    const std::string text = deck.toText();
    const auto back = DrillDeck::fromText(text);
    ASSERT_TRUE(back) << back.error().reason;
    EXPECT_EQ(*back, deck);
    EXPECT_EQ(DrillDeck::versionOf(text), DrillDeck::kVersion);
    const std::string damaged[] = {
        text.substr(0, text.size() - 4),     // no end
        text + "item x\n",                   // after the end
        "pentova drill 1\nasked -1\nend\n",  // a negative count
        "pentova drill 1\nasked 0\nitem 33152r1h00000c-.-.-.-.-.-.-.-.-.-.-.-.- 1 9 0 0 0\nend\n",
        "pentova drill 1\nasked 0\nitem 33152r1h00000c-.-.-.-.-.-.-.-.-.-.-.-.- 1 0 0 0\nend\n",
    };
    for (const std::string& t : damaged) EXPECT_FALSE(DrillDeck::fromText(t)) << t;
    EXPECT_EQ(DrillDeck::versionOf("pentova stats 2\n"), 0);
}

class DrillStoreTest : public ::testing::Test {
protected:
    ScratchDir dir;
    DrillStore Store() const { return DrillStore(dir.Path(), std::chrono::milliseconds(200)); }
    static std::vector<DrillStore::Offer> Offers() {
        return {{At({3, 3, 1, 5, 2}, 1), 4.2}, {At({6, 6, 6, 6, 2}, 2), 14.7}};
    }
};

TEST_F(DrillStoreTest, ProgressIsKeptAndReadAgain) {
    const auto empty = Store().load();
    ASSERT_TRUE(empty) << empty.error().reason;
    EXPECT_TRUE(empty->items().empty());
    const auto offered = Store().record(Offers(), {});
    ASSERT_TRUE(offered) << offered.error().reason;
    const std::string key = offered->next()->key;
    ASSERT_TRUE(Store().record({}, {{key, false}}));
    const auto loaded = Store().load();
    ASSERT_TRUE(loaded) << loaded.error().reason;
    ASSERT_EQ(loaded->items().size(), 2u);
    EXPECT_EQ(loaded->asked(), 1);
    EXPECT_EQ(loaded->items()[1].missed, 1) << "the costliest was asked first";
}

// Never written over: a file of another program, a damaged or newer drill
// file, one too large, a directory at its place. Each is named in one line.
TEST_F(DrillStoreTest, AFileItDidNotWriteIsLeftAlone) {
    struct Case {
        std::string contents;
        const char* says;
    };
    const Case cases[] = {
        {"my shopping list\n", "not one pentova-trainer wrote"},
        {"pentova drill 1\nasked 0\n", "is damaged"},
        {"pentova drill 2\nasked 0\nend\n", "newer pentova-trainer"},
        {"pentova drill 1\n" + std::string(DrillDeck::kMaxBytes, 'x'), "larger than"},
    };
    const std::string path = dir.Path(DrillStore::kFileName);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        dir.Write(DrillStore::kFileName, c.contents);
        for (const auto& r : {Store().load(), Store().record(Offers(), {})}) {
            ASSERT_FALSE(r);
            const std::string& error = r.error().reason;
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
            EXPECT_NE(error.find(path), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos);
        }
        EXPECT_EQ(ScratchDir::Contents(path), c.contents);
    }
    fs::remove(path);
    fs::create_directory(path);
    const auto directory = Store().record(Offers(), {});
    ASSERT_FALSE(directory);
    EXPECT_NE(directory.error().reason.find("not a regular file"), std::string::npos);
}

// A symbolic link at the file's place stays; its target is written.
TEST_F(DrillStoreTest, ALinkIsFollowedAndKept) {
    const std::string target = dir.Path("elsewhere");
    fs::create_symlink(target, dir.Path(DrillStore::kFileName));
    ASSERT_TRUE(Store().record(Offers(), {}));
    EXPECT_TRUE(fs::is_symlink(dir.Path(DrillStore::kFileName)));
    EXPECT_EQ(DrillDeck::versionOf(ScratchDir::Contents(target)), DrillDeck::kVersion);
}

// Two writers at once both keep their answers: each reads again under the lock.
TEST_F(DrillStoreTest, TwoWritersAtOnceBothCount) {
    ASSERT_TRUE(Store().record(Offers(), {}));
    const std::string key = Store().load()->items()[0].key;
    constexpr int kEach = 20;
    auto writer = [&] {
        for (int i = 0; i < kEach; ++i)
            EXPECT_TRUE(DrillStore(dir.Path()).record({}, {{key, true}}));
    };
    std::thread a(writer), b(writer);
    a.join();
    b.join();
    const auto loaded = Store().load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->asked(), 2 * kEach);
    EXPECT_EQ(loaded->items()[0].right, 2 * kEach);
}

// A lock another program keeps ends in a message, not a hang.
TEST_F(DrillStoreTest, AHeldLockIsNamed) {
    const int fd =
        open(dir.Path(DrillStore::kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    const auto r = Store().record(Offers(), {});
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().reason.find("locked by another program"), std::string::npos)
        << r.error().reason;
    close(fd);
    EXPECT_TRUE(Store().record(Offers(), {}));
}

namespace {

// Advice with two entries open: Chance best at 300, 1's at 290.
pentova::strategy::Advice TwoEntries() {
    pentova::strategy::Advice a;
    a.categories = {{CHANCE, 17, 0, 300.0}, {ONES, 1, 0, 290.0}};
    a.best = Replay::enter(CHANCE);
    a.best.expected = 300.0;
    a.expected = 300.0;
    return a;
}

}  // namespace

// A sitting: the first answer counts (tally and schedule), a retry does not,
// and the counted answers go to the store once.
TEST(DrillQuiz, OnlyTheFirstAnswerToAPositionCounts) {
    DrillQuiz quiz(Deck(2));
    ASSERT_TRUE(quiz.question());
    const std::string first = DrillDeck::keyOf(*quiz.question());
    const auto wrong = quiz.answer(Replay::enter(ONES), TwoEntries());
    EXPECT_FALSE(wrong.right);
    EXPECT_TRUE(wrong.counted);
    EXPECT_DOUBLE_EQ(wrong.cost, 10.0);
    EXPECT_EQ(wrong.kind, pentova::analysis::ErrorClass::Blunder);
    const auto retried = quiz.answer(Replay::enter(CHANCE), TwoEntries());
    EXPECT_TRUE(retried.right);
    EXPECT_FALSE(retried.counted);
    EXPECT_EQ(quiz.tally(), "0 of 1 right");
    quiz.next();
    ASSERT_TRUE(quiz.question());
    EXPECT_NE(DrillDeck::keyOf(*quiz.question()), first) << "a missed one comes back, not at once";
    EXPECT_TRUE(quiz.answer(Replay::enter(CHANCE), TwoEntries()).right);
    EXPECT_EQ(quiz.tally(), "1 of 2 right");
    const auto answers = quiz.takeAnswers();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].key, first);
    EXPECT_FALSE(answers[0].right);
    EXPECT_TRUE(answers[1].right);
    EXPECT_TRUE(quiz.takeAnswers().empty());
}

TEST(DrillQuiz, AnEmptyDeckAsksNothing) {
    DrillQuiz quiz{DrillDeck{}};
    EXPECT_FALSE(quiz.question());
    EXPECT_FALSE(quiz.answer(Replay::enter(CHANCE), TwoEntries()).counted);
    EXPECT_EQ(quiz.tally(), "0 of 0 right");
}
