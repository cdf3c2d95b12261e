// Game records: the text a game is kept in, read back exactly, earlier
// versions read, damaged ones refused with a reason, and the store that
// never replaces a file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "FullDisk.h"
#include "GameRecord.h"
#include "RecordStore.h"
#include "ScratchDir.h"
#include "ScriptedGames.h"

namespace fs = std::filesystem;
using pentova::analysis::GameRecord;
using pentova::analysis::RecordStore;

namespace {

// Changes the first occurrence only. If `from` is not there the calling test fails but goes on
// with the text unchanged, so an edit to the scripted game cannot quietly turn a damaged case into
// a good one.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

class RecordDir : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test builds relative paths from
    // an empty root.
    void SetUp() override { ASSERT_FALSE(root.empty()); }
    ScratchDir scratch;
    // Must stay declared after scratch, because members are initialized in declaration order and
    // this one reads scratch.
    const fs::path root{scratch.Path()};
};

}  // namespace

TEST(GameRecordText, ReadsBackToTheSameTextAndGame) {
    const auto record = GameRecord::fromText(scripted::kHandWorkedGame);
    ASSERT_TRUE(record) << record.error().reason;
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
    // The refused roll above must not have counted: this is the first roll and the two below are
    // the second and third. Had it counted, the last of them would already be a fourth and be
    // refused.
    ASSERT_TRUE(r.roll(sixes, {6, 6, 2, 3, 4}));
    ASSERT_TRUE(r.roll(none, {1, 2, 3, 4, 5}));
    ASSERT_TRUE(r.roll(none, {1, 2, 3, 4, 6}));
    EXPECT_FALSE(r.roll(none, {1, 1, 1, 1, 1})) << "a fourth roll";
    // 1 2 3 4 6 holds the run 1 to 4, which is enough for the 30 points.
    ASSERT_TRUE(r.enter(SMSTRAIGHT));
    EXPECT_EQ(r.now().scores[SMSTRAIGHT], 30);
    // Rolled first so that the entry below can be refused only for its used category, not for
    // coming before the turn's first roll.
    ASSERT_TRUE(r.roll(none, {1, 2, 3, 4, 6}));
    EXPECT_FALSE(r.enter(SMSTRAIGHT)) << "a used category";
}

// Written once by the first version; every later reader must still take it.
TEST(GameRecordText, ReadsTheFirstVersionsRecord) {
    const auto loaded = RecordStore::load(std::string(RECORDS_DIR) + "/version-1.txt");
    ASSERT_TRUE(loaded) << loaded.error().reason;
    EXPECT_EQ(loaded->date(), "2026-11-02T09:15:00Z");
    EXPECT_EQ(loaded->finalScore(), 326);
    EXPECT_TRUE(loaded->start().facesVisible);
    EXPECT_EQ(loaded->steps().size(), 30u);
    // A carried hold before the turn's first roll keeps the faces the last turn left.
    EXPECT_EQ(loaded->positions()[1].faces, (std::array<int, kDiceCount>{6, 6, 5, 4, 3}));
}

// Written once by the second version, a game left for a new one.
TEST(GameRecordText, ReadsTheSecondVersionsAbandonedRecord) {
    const auto loaded = RecordStore::load(std::string(RECORDS_DIR) + "/version-2.txt");
    ASSERT_TRUE(loaded) << loaded.error().reason;
    EXPECT_TRUE(loaded->abandoned());
    EXPECT_FALSE(loaded->finished());
    EXPECT_EQ(loaded->finalScore(), 20);
    EXPECT_EQ(loaded->steps().size(), 4u);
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
    const auto back = GameRecord::fromText(text);
    ASSERT_TRUE(back) << back.error().reason;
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
        const auto read = GameRecord::fromText(c.text);
        ASSERT_FALSE(read);
        EXPECT_NE(read.error().reason.find(c.reason), std::string::npos) << read.error().reason;
    }
    GameRecord finished = *GameRecord::fromText(scripted::kHandWorkedGame);
    finished.abandon();
    EXPECT_FALSE(finished.abandoned()) << "a finished game is no abandoned one";
}

// The version is read from the header line alone, so a newer record is
// named as newer rather than as damaged; anything else there is version 0.
TEST(GameRecordText, ReadsTheVersionFromTheHeaderLineOnly) {
    const struct {
        const char* text;
        int version;
    } cases[] = {
        {"pentova game record 1\n", 1},
        {"pentova game record 7\nwhatever follows\n", 7},
        {"pentova game record 7", 0},  // a header cut short is no header
        {"pentova game record 0\n", 0},
        {"pentova game record 01\n", 0},
        {"pentova game record -2\n", 0},
        {"pentova game record\n", 0},
        {"pentova game records 1\n", 0},
        {"pentova-trainer statistics 1\n", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GameRecord::versionOf(c.text), c.version) << c.text;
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
        {"no end", Replaced(good, "end\n", ""), "line 32: expected 'end'"},
        {"last line cut", Replaced(good, "end\n", "end"),
         "line 32: the last line has no line feed"},
        {"an end too many", good + "end\n", "line 33: nothing may follow 'end'"},
        {"trailing data", good + "roll - 11111\n", "line 33: nothing may follow"},
        {"trailing data cut", good + "roll", "line 33: nothing may follow"},
        {"a line cut before the end", Replaced(good, "final 347\nend\n", "final 347"),
         "line 31: the last line has no line feed"},
        {"CRLF line ends", Crlf(good), "line 1: it ends with a carriage return"},
        {"a CR further down", Replaced(good, "start 31415 hidden\n", "start 31415 hidden\r\n"),
         "line 3: it ends with a carriage return"},
        {"a byte-order mark", "\xEF\xBB\xBF" + good, "line 1: it starts with a byte-order mark"},
        {"no header", "hello\n" + good, "line 1: it is not a game record"},
        {"bad date", Replaced(good, "2026-12-25T18:47:47Z", "yesterday"), "line 2"},
        {"impossible date", Replaced(good, "2026-12-25T18:47:47Z", "9999-99-99T99:99:99Z"),
         "line 2"},
        {"a day February lacks", Replaced(good, "2026-12-25", "2026-02-29"), "line 2"},
        {"an hour too late", Replaced(good, "18:47:47", "24:00:00"), "line 2"},
        {"final with a leading zero", Replaced(good, "final 347", "final 0347"),
         "line 31: expected 'final POINTS'"},
        {"points with a leading zero", Replaced(good, "enter twos 10", "enter twos 010"),
         "line 5: expected 'enter"},
        {"a version with a leading zero", Replaced(good, "record 1\n", "record 01\n"),
         "line 1: it is not a game record"},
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
        const auto record = GameRecord::fromText(c.text);
        ASSERT_FALSE(record) << c.what;
        const std::string& why = record.error().reason;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << c.what;
    }
    // Leap years have their day.
    EXPECT_TRUE(GameRecord::fromText(Replaced(good, "2026-12-25", "2028-02-29")));
}

TEST_F(RecordDir, SavesEachGameInAFileOfItsOwnAndNeverReplacesOne) {
    const auto record = GameRecord::fromText(scripted::kHandWorkedGame);
    ASSERT_TRUE(record) << record.error().reason;
    const RecordStore store(root.string());
    const fs::path taken = root / "records" / "game-20261225-184747.txt";
    fs::create_directories(taken.parent_path());
    std::ofstream(taken) << "not the trainer's";

    const auto first = store.save(*record);
    const auto second = store.save(*record);
    ASSERT_TRUE(first) << first.error().reason;
    ASSERT_TRUE(second) << second.error().reason;
    EXPECT_EQ(ScratchDir::Contents(taken), "not the trainer's");
    EXPECT_EQ(*first, (root / "records" / "game-20261225-184747-2.txt").string());
    EXPECT_NE(*first, *second);
    for (const std::string& path : {*first, *second}) {
        const auto back = RecordStore::load(path);
        ASSERT_TRUE(back) << back.error().reason;
        EXPECT_EQ(*back, *record);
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
    const fs::path newer = root / "newer";
    std::ofstream(newer) << Replaced(scripted::kHandWorkedGame, "record 1", "record 3");
    const fs::path odd = root / "a\nb\x1b[31m";  // a name that would break the line or the terminal
    std::ofstream(odd) << "not a record\n";
    struct Case {
        fs::path path;
        const char* reason;
    };
    const Case cases[] = {
        {root / "missing", "No such file"},
        {root, "not a regular file"},
        {fifo, "not a regular file"},  // and the open does not wait for a writer
        {big, "larger than 64 KiB"},
        {damaged, "is damaged or not a record (line"},
        {newer,
         "is from a newer version of Pentova (record version 3, this one reads up to 2); "
         "update Pentova"},
        {odd, "a\\nb\\x1b[31m is damaged or not a record (line 1:"},
    };
    for (const Case& c : cases) {
        const auto l = RecordStore::load(c.path.string());
        ASSERT_FALSE(l) << c.path;
        const std::string& error = l.error().reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
        EXPECT_EQ(error.find("damaged") != std::string::npos, c.path == damaged || c.path == odd)
            << error;
    }
}

TEST_F(RecordDir, SaysWhereNoRecordCanBeWritten) {
    const auto record = GameRecord::fromText(scripted::kHandWorkedGame);
    ASSERT_TRUE(record) << record.error().reason;
    // A file where the data directory should be: the advice says so.
    const auto s = RecordStore(scratch.Write("file")).save(*record);
    ASSERT_FALSE(s);
    EXPECT_NE(s.error().reason.find("cannot create the records directory"), std::string::npos)
        << s.error().reason;
    EXPECT_NE(s.error().reason.find("a file stands where a directory should be"), std::string::npos)
        << s.error().reason;
    EXPECT_FALSE(RecordStore("").save(*record));
}

// A full disk is named as one, not as a matter of permissions, and leaves
// no temporary file behind.
TEST_F(RecordDir, SaysTheDiskIsFullWhenItIs) {
    const auto record = GameRecord::fromText(scripted::kHandWorkedGame);
    ASSERT_TRUE(record);
    const fs::path data = root / "data";
    fs::create_directory(data);
    const int status = RunOnFullDisk(
        data.string(), [&] { fs::create_directory(data / "records"); },
        [&] {
            const auto s = RecordStore(data.string()).save(*record);
            if (s) return 1;
            const std::string& why = s.error().reason;
            std::fprintf(stderr, "%s\n", why.c_str());
            if (why.find("the disk is full: free some space") == std::string::npos) return 2;
            if (why.find("writable") != std::string::npos) return 3;
            return std::distance(fs::directory_iterator(data / "records"), {}) == 0 ? 0 : 4;
        });
    if (status == kFullDiskUnavailable) GTEST_SKIP() << "no private mount for a full disk here";
    EXPECT_EQ(status, 0);
}

// Mutated records, as a fuzzer makes them: each is refused with one line
// naming a line, or read back to the very same text.
TEST(GameRecordText, AMutatedRecordIsRefusedInOneLineOrReadsBackExactly) {
    const std::string& good = scripted::kHandWorkedGame;
    const std::string alphabet = "0123456789-e \n\r\xEF+.abcdefghijklmnopqrstuvwxyz";
    std::mt19937 random(20270103);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text = good;
        const int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits; ++e) {
            const size_t at = random() % (text.size() + 1);
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
                case 0:
                    text.insert(at, 1, c);
                    break;
                case 1:
                    if (at < text.size()) text.erase(at, 1);
                    break;
                default:
                    if (at < text.size()) text[at] = c;
                    break;
            }
        }
        const auto record = GameRecord::fromText(text);
        if (record) {
            ++accepted;
            // Written back in the newest version, which reads the same game.
            std::string newest = text;
            if (newest.starts_with("pentova game record 1\n")) newest[20] = '2';
            EXPECT_EQ(record->toText(), newest);
        } else {
            const std::string& why = record.error().reason;
            EXPECT_EQ(why.rfind("line ", 0), 0u) << why;
            EXPECT_EQ(why.find_first_of("\n\r"), std::string::npos) << why;
        }
    }
    EXPECT_GT(accepted, 0) << "some mutations keep a valid record";
}
