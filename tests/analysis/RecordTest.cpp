// Game records: the text a game is kept in, read back exactly, earlier
// versions read, damaged ones refused with a reason, and the store that
// never replaces a file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "GameRecord.h"
#include "RecordStore.h"
#include "ScratchDir.h"
#include "ScriptedGames.h"

namespace fs = std::filesystem;
using pentova::analysis::GameRecord;
using pentova::analysis::RecordStore;

namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class RecordDir : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(root.empty()); }
    ScratchDir scratch;
    const fs::path root{scratch.Path()};
};

}  // namespace

TEST(GameRecordText, ReadsBackToTheSameTextAndGame) {
    std::string why;
    const auto record = GameRecord::fromText(scripted::kHandWorkedGame, why);
    ASSERT_TRUE(record) << why;
    // Written in the newest version, which reads the same game.
    EXPECT_EQ(record->toText(), Replaced(scripted::kHandWorkedGame, "record 1\n", "record 2\n"));
    EXPECT_TRUE(record->finished());
    EXPECT_FALSE(record->abandoned());
    EXPECT_EQ(record->finalScore(), 347);
    EXPECT_FALSE(record->start().facesVisible);

    // The same game played press by press gives the same record.
    GameRecord played("2026-12-25T18:47:47Z", {3, 1, 4, 1, 5}, false);
    for (const auto& step : record->steps()) {
        const bool ok = step.move.kind == pentova::analysis::Move::Kind::Roll
                            ? played.roll(step.move.hold, step.faces)
                            : played.enter(step.move.category);
        ASSERT_TRUE(ok);
    }
    EXPECT_EQ(played, *record);
}

TEST(GameRecordText, RefusesMovesTheGameDoesNotAllow) {
    GameRecord r("2026-12-25T18:47:47Z", {6, 6, 1, 1, 1}, true);
    EXPECT_FALSE(r.enter(CHANCE)) << "an entry before the turn's first roll";
    const pentova::analysis::Held sixes{true, true, false, false, false};
    const pentova::analysis::Held none{};
    EXPECT_FALSE(r.roll(sixes, {5, 6, 1, 1, 1})) << "a held die changed";
    ASSERT_TRUE(r.roll(sixes, {6, 6, 2, 3, 4}));
    ASSERT_TRUE(r.roll(none, {1, 2, 3, 4, 5}));
    ASSERT_TRUE(r.roll(none, {1, 2, 3, 4, 6}));
    EXPECT_FALSE(r.roll(none, {1, 1, 1, 1, 1})) << "a fourth roll";
    ASSERT_TRUE(r.enter(SMSTRAIGHT));
    EXPECT_EQ(r.now().scores[SMSTRAIGHT], 30);
    ASSERT_TRUE(r.roll(none, {1, 2, 3, 4, 6}));
    EXPECT_FALSE(r.enter(SMSTRAIGHT)) << "a used category";
}

// Written once by the first version; every later reader must still take it.
TEST(GameRecordText, ReadsTheFirstVersionsRecord) {
    const RecordStore::Loaded loaded =
        RecordStore::load(std::string(RECORDS_DIR) + "/version-1.txt");
    ASSERT_TRUE(loaded.record) << loaded.error;
    EXPECT_EQ(loaded.record->date(), "2026-11-02T09:15:00Z");
    EXPECT_EQ(loaded.record->finalScore(), 326);
    EXPECT_TRUE(loaded.record->start().facesVisible);
    EXPECT_EQ(loaded.record->steps().size(), 30u);
    // A carried hold before the turn's first roll keeps the faces the last turn left.
    EXPECT_EQ(loaded.record->positions()[1].faces, (std::array<int, kDiceCount>{6, 6, 5, 4, 3}));
}

// Written once by the second version, a game left for a new one.
TEST(GameRecordText, ReadsTheSecondVersionsAbandonedRecord) {
    const RecordStore::Loaded loaded =
        RecordStore::load(std::string(RECORDS_DIR) + "/version-2.txt");
    ASSERT_TRUE(loaded.record) << loaded.error;
    EXPECT_TRUE(loaded.record->abandoned());
    EXPECT_FALSE(loaded.record->finished());
    EXPECT_EQ(loaded.record->finalScore(), 20);
    EXPECT_EQ(loaded.record->steps().size(), 4u);
}

// A game left before its end is kept as such, and reads back so; only an
// unfinished game can be abandoned, and only from the second version on.
TEST(GameRecordText, AnAbandonedGameReadsBackAbandoned) {
    GameRecord r("2026-12-25T18:47:47Z", {6, 6, 1, 1, 1}, true);
    ASSERT_TRUE(r.roll({}, {6, 6, 2, 3, 4}));
    ASSERT_TRUE(r.enter(SIXES));
    r.abandon();
    ASSERT_TRUE(r.abandoned());
    const std::string text = r.toText();
    EXPECT_NE(text.find("\nabandoned 12\nend\n"), std::string::npos) << text;
    std::string why;
    const auto back = GameRecord::fromText(text, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, r);
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    } refused[] = {
        {"in the first version", Replaced(text, "record 2\n", "record 1\n"),
         "expected a roll, an entry or the final score"},
        {"with another score", Replaced(text, "abandoned 12", "abandoned 13"), "does not add up"},
        {"a finished game",
         Replaced(Replaced(scripted::kHandWorkedGame, "record 1\n", "record 2\n"), "final 347",
                  "abandoned 347"),
         "not abandoned"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(GameRecord::fromText(c.text, why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    GameRecord finished = *GameRecord::fromText(scripted::kHandWorkedGame, why);
    finished.abandon();
    EXPECT_FALSE(finished.abandoned()) << "a finished game is no abandoned one";
}

TEST(GameRecordText, RefusesDamagedRecordsWithAReason) {
    const std::string& good = scripted::kHandWorkedGame;
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // a part of the reason given
    };
    const Case cases[] = {
        {"empty", "", "not a game record"},
        {"another file", "pentova-trainer statistics 1\n", "not a game record"},
        {"a newer version", Replaced(good, "record 1\n", "record 3\n"), "version 3, newer"},
        {"no end", Replaced(good, "end\n", ""), "expected 'end'"},
        {"last line cut", Replaced(good, "end\n", "end"), "expected 'end'"},
        {"trailing data", good + "roll - 11111\n", "expected 'end'"},
        {"bad date", Replaced(good, "2026-12-25T18:47:47Z", "yesterday"), "line 2"},
        {"bad faces", Replaced(good, "roll - 22222", "roll - 22722"), "line 4"},
        {"held die changed", Replaced(good, "roll 345 11456", "roll 345 11356"), "held die"},
        {"four faces", Replaced(good, "roll - 22222", "roll - 2222"), "expected 'roll HELD"},
        {"held dice out of order", Replaced(good, "roll 345", "roll 354"), "expected 'roll HELD"},
        {"a fourth roll",
         Replaced(good, "roll 345 11456\n", "roll 345 11456\nroll - 11111\nroll - 11111\n"),
         "a fourth roll"},
        {"entry before a roll", Replaced(good, "roll - 22222\n", ""), "line 4: an entry"},
        {"points that differ", Replaced(good, "enter twos 10", "enter twos 12"),
         "scored otherwise"},
        {"unknown category", Replaced(good, "enter chance 17", "enter sevens 17"), "short name"},
        {"final that differs", Replaced(good, "final 347", "final 346"), "does not add up"},
        {"unfinished game", Replaced(good, "roll - 23456\nroll 345 11456\nenter chance 17\n", ""),
         "before every category"},
        {"unknown line", Replaced(good, "roll - 23456", "reroll - 23456"), "expected a roll"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(GameRecord::fromText(c.text, why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << c.what;
    }
}

TEST_F(RecordDir, SavesEachGameInAFileOfItsOwnAndNeverReplacesOne) {
    std::string why;
    const auto record = GameRecord::fromText(scripted::kHandWorkedGame, why);
    ASSERT_TRUE(record) << why;
    const RecordStore store(root.string());
    const fs::path taken = root / "records" / "game-20261225-184747.txt";
    fs::create_directories(taken.parent_path());
    std::ofstream(taken) << "not the trainer's";

    const RecordStore::Saved first = store.save(*record);
    const RecordStore::Saved second = store.save(*record);
    ASSERT_TRUE(first.ok) << first.error;
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_EQ(ScratchDir::Contents(taken), "not the trainer's");
    EXPECT_EQ(first.path, (root / "records" / "game-20261225-184747-2.txt").string());
    EXPECT_NE(first.path, second.path);
    for (const std::string& path : {first.path, second.path}) {
        const RecordStore::Loaded back = RecordStore::load(path);
        ASSERT_TRUE(back.record) << back.error;
        EXPECT_EQ(*back.record, *record);
    }
    // Nothing but the records: no temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(taken.parent_path()), {}), 3);
}

TEST_F(RecordDir, RefusesFilesThatAreNoRecordInOneLine) {
    const fs::path fifo = root / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path big = root / "big";
    std::ofstream(big) << scripted::kHandWorkedGame << std::string(GameRecord::kMaxBytes, '#');
    const fs::path damaged = root / "damaged";
    std::ofstream(damaged) << Replaced(scripted::kHandWorkedGame, "final 347", "final 999");
    struct Case {
        fs::path path;
        const char* reason;
    };
    const Case cases[] = {
        {root / "missing", "No such file"}, {root, "not a regular file"},
        {fifo, "not a regular file"},  // and the open does not wait for a writer
        {big, "larger than 64 KiB"},        {damaged, "is damaged or not a record (line"},
    };
    for (const Case& c : cases) {
        const RecordStore::Loaded l = RecordStore::load(c.path.string());
        EXPECT_FALSE(l.record) << c.path;
        EXPECT_NE(l.error.find(c.path.string()), std::string::npos) << l.error;
        EXPECT_NE(l.error.find(c.reason), std::string::npos) << l.error;
        EXPECT_EQ(l.error.find('\n'), std::string::npos) << l.error;
    }
}

TEST_F(RecordDir, SaysWhereNoRecordCanBeWritten) {
    std::string why;
    const auto record = GameRecord::fromText(scripted::kHandWorkedGame, why);
    ASSERT_TRUE(record) << why;
    const RecordStore::Saved s = RecordStore(scratch.Write("file")).save(*record);
    EXPECT_FALSE(s.ok);
    EXPECT_NE(s.error.find("cannot create the records directory"), std::string::npos) << s.error;
    EXPECT_FALSE(RecordStore("").save(*record).ok);
}
