// The statistics file: its text form, damaged files, directories that cannot
// be written, a write that fails half way, and two trainers writing at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <random>

#include "DataFile.h"
#include "EnvSetting.h"
#include "FifoDeadline.h"
#include "FullDisk.h"
#include "GameKeeper.h"
#include "LineReader.h"
#include "ScratchDir.h"
#include "StatsStore.h"

namespace fs = std::filesystem;

namespace {

// Exercises the trainer's statistics at two levels: TrainerStats as text, written and parsed in
// memory, and StatsStore on real files below a scratch directory that each fixture case gets anew.
// Store cases mostly plant a file or a condition on disk, call load() or record(), then check both
// the returned Result and what lies in the directory afterwards. Conditions that would spoil the
// test process itself, such as a lowered file size limit or a changed user, are confined to forked
// children, which report through their exit status. The GameKeeper case drives the store through
// its asynchronous owner instead.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runs `body` in a child process and returns its exit status; as root the
// child first becomes an ordinary user, so permissions apply to it.
int InChild(const std::function<int()>& body, bool unprivileged = false) {
    // The child works on a copy of this process's memory, so a gtest failure recorded there would
    // be lost. Bodies therefore encode their outcome in the number they return.
    const pid_t pid = fork();
    if (pid == 0) {
        // Only root needs to change: mode bits do not hold root back, while an ordinary user is
        // already subject to them.
        if (unprivileged && geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            const uid_t uid = nobody ? nobody->pw_uid : 65534;
            const gid_t gid = nobody ? nobody->pw_gid : 65534;
            // The group goes first, because after setuid() has given up root the process may no
            // longer change its group. Status 100 differs from the codes the bodies below return,
            // so a failed switch is not taken for a test result.
            if (setgid(gid) != 0 || setuid(uid) != 0) _exit(100);
        }
        // _exit() ends the child without unwinding or exit handlers. The fixture's copy in the
        // child is not destroyed, so the scratch directory stays for the parent to inspect.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit status lies between 0 and 255, so -1 marks a child that was ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// gtest builds a new fixture object for each case, so no file passes from one to the next. `dir`
// is only named, not created: cases that plant something in it create it first, the others leave
// that to the store.
class StatsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() skips the test body. With an empty root, `dir` would be the
        // relative path "pentova" and the cases would work in the current directory.
        ASSERT_FALSE(root.empty());
        fs::permissions(root, fs::perms::all, fs::perm_options::replace);  // the child may enter
    }
    void TearDown() override {
        // A case may leave the directory unwritable; the scratch must still go.
        std::error_code ec;
        // The error_code overload does not throw when `dir` was never created, which is no failure
        // for a case that did not need it.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    }

    // directory_iterator gives no particular order; sorting lets the cases compare the result with
    // a fixed list. It throws if `dir` does not exist.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Members are initialised in the order declared: `root` reads `scratch`, and `dir` reads
    // `root`. Keep these three in this order.
    ScratchDir scratch;
    const fs::path root{scratch.Path()};
    const fs::path dir = root / "pentova";
};

TrainerStats Played(std::initializer_list<int> scores) {
    TrainerStats s;
    for (int score : scores) (void)s.add({score, 1.5, 3});
    return s;
}

// Comparing the patterns tells -0.0 from 0.0, which == holds equal.
uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

// The totals' loss and each history game's start and loss, to the bit.
TEST(TrainerStatsText, EveryDoubleReadsBackExactly) {
    const struct {
        double loss;
        double start;  // below 0: not in the history
    } cases[] = {
        {0.1 + 0.2, 1.0 / 3.0},
        {1.0 / 3.0, 0.1 + 0.2},
        {12345.6789012345678, -1},  // beyond any game's loss: the totals alone
        {5e-324, std::nextafter(375.0, 0.0)},
        {std::nextafter(375.0, 0.0), -0.0},
    };
    for (const auto& c : cases) {
        TrainerStats s;
        (void)s.add({300, c.loss, 40, c.start, "2026-12-25T18:47:47Z"});
        (void)s.add({301, c.loss, 40, c.start, "2026-12-25T18:57:47Z"});
        const auto back = TrainerStats::fromText(s.toText());
        ASSERT_TRUE(back) << back.error().reason << "\n" << s.toText();
        EXPECT_EQ(Bits(back->meanGameLoss()), Bits(s.meanGameLoss())) << s.toText();
        ASSERT_EQ(back->history().size(), s.history().size()) << s.toText();
        for (size_t i = 0; i < s.history().size(); ++i) {
            const auto& was = s.history().games()[i];
            const auto& read = back->history().games()[i];
            EXPECT_EQ(Bits(read.start), Bits(was.start)) << s.toText();
            EXPECT_EQ(Bits(read.loss), Bits(was.loss)) << s.toText();
        }
    }
}

TEST(TrainerStatsText, RoundTripsAndSummarises) {
    const TrainerStats cases[] = {Played({}), Played({230}),
                                  Played({100, 375, 0, 250, 260, 240, 230, 220, 210, 200, 190})};
    for (const TrainerStats& s : cases) {
        const auto back = TrainerStats::fromText(s.toText());
        ASSERT_TRUE(back) << back.error().reason << "\n" << s.toText();
        EXPECT_EQ(*back, s);
    }
    const TrainerStats& many = cases[2];
    EXPECT_EQ(many.games(), 11);
    EXPECT_EQ(many.best(), 375);
    EXPECT_NEAR(many.meanScore(), 2275.0 / 11, 1e-9);
    EXPECT_NEAR(many.meanDecisionLoss(), 0.5, 1e-9);
    EXPECT_NEAR(many.meanGameLoss(), 1.5, 1e-9);
    EXPECT_EQ(many.lastScores().size(), size_t(TrainerStats::kLastKept));
    EXPECT_EQ(many.lastScores().front(), 375) << "the oldest game dropped first";
}

// Every game with a known start joins the history; files of version 1,
// before it, are read as totals with no history.
TEST(TrainerStatsText, KeepsTheHistoryAndReadsTheFirstVersion) {
    TrainerStats s;
    (void)s.add({301, 12.25, 40, 325.5, "2026-12-24T10:00:00Z"});
    (void)s.add({250, 3.0, 41, 326.0, "2026-12-25T11:30:00Z"});
    (void)s.add({200, 0.0, 13});  // the start unknown: counted, not in the history
    const auto back = TrainerStats::fromText(s.toText());
    ASSERT_TRUE(back) << back.error().reason << "\n" << s.toText();
    EXPECT_EQ(*back, s);
    ASSERT_EQ(back->history().size(), 2u);
    const auto& first = back->history().games()[0];
    EXPECT_EQ(first.date, "2026-12-24T10:00:00Z");
    EXPECT_DOUBLE_EQ(first.luck(), 301 - 325.5 + 12.25);
    EXPECT_EQ(back->games(), 3);

    const std::string version1 =
        "pentova-trainer statistics 1\ngames 2\nbest 250\ntotal 450\n"
        "decisions 26\nloss 3.500000\nlast 200 250\nend\n";
    const auto old = TrainerStats::fromText(version1);
    ASSERT_TRUE(old) << old.error().reason;
    EXPECT_EQ(old->games(), 2);
    EXPECT_TRUE(old->history().empty());
    TrainerStats more = *old;
    (void)more.add({260, 1.0, 13, 325.0, "2026-12-25T12:00:00Z"});
    EXPECT_EQ(*TrainerStats::fromText(more.toText()), more) << "written as the new version";
    EXPECT_NE(more.toText().find("statistics " + std::to_string(TrainerStats::kVersion) + "\n"),
              std::string::npos);
}

// A game left for a new one is in the history, marked so, and in no total.
TEST(TrainerStatsText, AnAbandonedGameIsInTheHistoryOnly) {
    TrainerStats s;
    ASSERT_TRUE(s.add({301, 12.25, 40, 325.5, "2026-12-24T10:00:00Z"}));
    FinishedGame left{40, 8.5, 6, 326.0, "2026-12-24T11:00:00Z"};
    left.abandoned = true;
    ASSERT_TRUE(s.add(left));
    EXPECT_EQ(s.games(), 1);
    EXPECT_EQ(s.meanScore(), 301);
    EXPECT_EQ(s.lastScores(), std::vector<int>{301});
    ASSERT_EQ(s.history().size(), 2u);
    EXPECT_TRUE(s.history().games()[1].abandoned);
    EXPECT_DOUBLE_EQ(s.history().meanLoss(), 12.25) << "the means leave it out";
    ASSERT_EQ(s.history().trend().size(), 1u);
    const std::string text = s.toText();
    EXPECT_NE(text.find("game 2026-12-24T11:00:00Z 40 326 8.5 6 abandoned\n"), std::string::npos)
        << text;
    const auto back = TrainerStats::fromText(text);
    ASSERT_TRUE(back) << back.error().reason;
    EXPECT_EQ(*back, s);
    std::string older = text;
    older.replace(older.find("statistics 3"), 12, "statistics 2");
    EXPECT_FALSE(TrainerStats::fromText(older)) << "version 2 had no abandoned games";
}

// Figures no run of games can give are refused, and the reason names them.
TEST(TrainerStatsText, RefusesFiguresThatCannotFitAndNamesThem) {
    const std::string head = "pentova-trainer statistics 2\n";
    const std::string tenBest = "last 353 353 353 353 353 353 353 353 353 353\n";
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"a mean above the best",
         head + "games 1000000000000\nbest 353\ntotal 375000000000000\ndecisions 0\nloss 0\n" +
             tenBest + "end\n",
         "the total is more than every game at the best score"},
        {"a total below the best",
         head + "games 2\nbest 300\ntotal 200\ndecisions 2\nloss 0\nlast 100 100\nend\n",
         "the total is less than the best game"},
        {"a history game above the best",
         head + "games 1\nbest 200\ntotal 200\ndecisions 1\nloss 0\nlast 200\n" +
             "game 2026-12-25T12:00:00Z 300 325 0 1\nend\n",
         "a game of the history scores above the best"},
        {"history decisions beyond the total",
         head + "games 1\nbest 200\ntotal 200\ndecisions 1\nloss 0\nlast 200\n" +
             "game 2026-12-25T12:00:00Z 200 325 0 9\nend\n",
         "the history has more decisions than the total"},
        {"a history losing more than the total",
         head + "games 1\nbest 200\ntotal 200\ndecisions 1\nloss 0.5\nlast 200\n" +
             "game 2026-12-25T12:00:00Z 200 325 2.5 1\nend\n",
         "the history loses more than the total"},
        {"more decisions than games can have",
         head + "games 1\nbest 200\ntotal 200\ndecisions 53\nloss 0\nlast 200\nend\n",
         "more decisions than its games can have"},
        {"scores without a game",
         head + "games 0\nbest 200\ntotal 200\ndecisions 0\nloss 0\nlast\nend\n",
         "scores or losses without a game"},
        {"a loss of -0",
         head + "games 1\nbest 200\ntotal 200\ndecisions 1\nloss -0\nlast 200\nend\n",
         "the loss line"},
        {"an exponent the trainer would not write",
         head + "games 1\nbest 200\ntotal 200\ndecisions 1\nloss 1e-5\nlast 200\nend\n",
         "the loss line"},
        {"a padded count",
         head + "games 01\nbest 200\ntotal 200\ndecisions 1\nloss 0\nlast 200\nend\n",
         "the games line"},
        {"an impossible date in the history",
         head + "games 1\nbest 200\ntotal 200\ndecisions 1\nloss 0\nlast 200\n" +
             "game 9999-99-99T99:99:99Z 200 325 0 1\nend\n",
         "a line of the history is wrong"},
    };
    const std::string exact =
        head + "games 1\nbest 200\ntotal 200\ndecisions 1\nloss 1e-05\nlast 200\nend\n";
    EXPECT_TRUE(TrainerStats::fromText(exact)) << "the exponent as the trainer writes it";
    for (const auto& c : cases) {
        const auto read = TrainerStats::fromText(c.text);
        ASSERT_FALSE(read) << c.what;
        EXPECT_NE(read.error().reason.find(c.reason), std::string::npos)
            << c.what << ": " << read.error().reason;
    }
}

// An earlier trainer wrote six decimals on every line: the history's losses
// may add up a little past the total's, and the file is still read.
TEST(TrainerStatsText, SixDecimalsOfAnEarlierTrainerStillFit) {
    std::string text =
        "pentova-trainer statistics 2\ngames 1000\nbest 200\ntotal 200000\n"
        "decisions 13000\nloss 333.333333\nlast";
    for (int i = 0; i < TrainerStats::kLastKept; ++i) text += " 200";
    text += "\n";
    // 1000 x 0.333333 rounds each third down; 0.333334 each up, past the total.
    for (int i = 0; i < 1000; ++i) text += "game 2026-12-25T12:00:00Z 200 325.000000 0.333334 13\n";
    text += "end\n";
    const auto read = TrainerStats::fromText(text);
    EXPECT_TRUE(read) << read.error().reason;
}

// However many games are played, the file written is one its reader takes:
// the history keeps the latest games, the totals count every one.
TEST(TrainerStatsText, TheHistoryKeepsTheLatestGamesWithinTheBound) {
    TrainerStats s;
    const size_t played = TrainerStats::kMaxHistory + 3;
    for (size_t i = 0; i < played; ++i)
        ASSERT_TRUE(s.add({static_cast<int>(i % 300), 0.30000000000000004, 52,
                           std::nextafter(375.0, 0.0), "2026-12-25T18:47:47Z"}));
    EXPECT_EQ(s.games(), static_cast<int64_t>(played));
    ASSERT_EQ(s.history().size(), TrainerStats::kMaxHistory);
    EXPECT_EQ(s.history().games().front().score, 3) << "the oldest games left first";
    const std::string text = s.toText();
    EXPECT_LT(text.size(), TrainerStats::kMaxBytes);
    const auto back = TrainerStats::fromText(text);
    ASSERT_TRUE(back) << back.error().reason;
    EXPECT_EQ(*back, s);
    // The longest line a game can give fits the bound the reader relies on.
    const pentova::analysis::PlayedGame longest{
        "2026-12-25T18:47:47Z", 375, std::nextafter(375.0, 0.0), 2.2250738585072014e-308, 52};
    EXPECT_LT(pentova::analysis::GameHistory::lineOf(longest).size(),
              pentova::analysis::GameHistory::kMaxLineBytes);
}

// At the end of their range the counts refuse a game instead of writing a
// file their reader refuses.
TEST(TrainerStatsText, CountsStayInRange) {
    const std::string full =
        "pentova-trainer statistics 2\ngames 1000000000000\nbest 375\ntotal 375000000000000\n"
        "decisions 0\nloss 0\nlast 375 375 375 375 375 375 375 375 375 375\nend\n";
    auto stats = TrainerStats::fromText(full);
    ASSERT_TRUE(stats) << stats.error().reason;
    const TrainerStats before = *stats;
    const pentova::Result<> added = stats->add({300, 0.0, 13});
    ASSERT_FALSE(added);
    EXPECT_NE(added.error().reason.find("as many games as they can"), std::string::npos);
    EXPECT_EQ(*stats, before) << "nothing changed";
    EXPECT_FALSE(TrainerStats().add({400, 0.0, 13})) << "a score no game has";
}

// Mutated statistics, as a fuzzer makes them: whatever the reader takes, it
// takes again as the trainer writes it back, and the text never grows, so no
// file at the bound is written beyond it.
TEST(TrainerStatsText, WhatIsReadIsWrittenBackNoLongerAndReadAgain) {
    TrainerStats s;
    (void)s.add({301, 12.25, 40, 325.5, "2026-12-24T10:00:00Z"});
    (void)s.add({250, 0.30000000000000004, 41, 1.0 / 3.0, "2026-12-25T11:30:00Z"});
    (void)s.add({200, 0.0, 13});
    const std::string good = s.toText();
    const std::string alphabet = "0123456789-e. \n+E";
    std::mt19937 random(20270103);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text = good;
        const size_t at = random() % text.size();
        const char c = alphabet[random() % alphabet.size()];
        if (random() % 2)
            text.insert(at, 1, c);
        else
            text[at] = c;
        const auto read = TrainerStats::fromText(text);
        if (!read) continue;
        ++accepted;
        const std::string again = read->toText();
        EXPECT_LE(again.size(), text.size()) << text;
        const auto back = TrainerStats::fromText(again);
        ASSERT_TRUE(back) << back.error().reason << "\n" << again;
        EXPECT_EQ(*back, *read) << again;
    }
    EXPECT_GT(accepted, 0);
}

TEST_F(StatsStoreTest, MissingFileIsAnEmptyRecordAndGamesAddUp) {
    StatsStore store(dir);
    StatsStore::Outcome r = store.load();
    ASSERT_TRUE(r.has_value()) << r.error().reason;
    EXPECT_EQ(r->stats.games(), 0);
    ASSERT_TRUE(store.record({240, 4.0, 20}).has_value());
    r = store.record({260, 2.0, 20});
    ASSERT_TRUE(r.has_value()) << r.error().reason;
    EXPECT_EQ(r->stats.games(), 2);
    EXPECT_EQ(store.load()->stats, r->stats);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"trainer-stats", "trainer-stats.lock"}))
        << "no temporary file is left behind";
}

TEST_F(StatsStoreTest, DamagedFileIsReportedKeptAsideAndReplaced) {
    const std::string good = Played({200, 250}).toText();
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"last line cut", good.substr(0, good.size() - 1)},
        {"foreign", "<html>not ours</html>\n"},
        {"trailing data", good + "games 3\n"},
        {"best above the maximum",
         "pentova-trainer statistics 1\ngames 1\nbest 400\ntotal 400\n"
         "decisions 1\nloss 0.0\nlast 400\nend\n"},
        {"more last scores than games",
         "pentova-trainer statistics 1\ngames 1\nbest 200\ntotal 200\n"
         "decisions 1\nloss 0.0\nlast 200 200\nend\n"},
        {"negative loss",
         "pentova-trainer statistics 1\ngames 1\nbest 200\ntotal 200\n"
         "decisions 1\nloss -2.0\nlast 200\nend\n"},
        {"not a number",
         "pentova-trainer statistics 1\ngames many\nbest 200\ntotal 200\n"
         "decisions 1\nloss 0.0\nlast 200\nend\n"},
        {"games beyond any player (their product overflowed)",
         "pentova-trainer statistics 1\ngames 100000000000000000\nbest 200\n"
         "total 20000000000000000000\ndecisions 1\nloss 0.0\n"
         "last 200 200 200 200 200 200 200 200 200 200\nend\n"},
        {"games beyond any player, totals in range",
         "pentova-trainer statistics 1\ngames 100000000000000000\nbest 200\n"
         "total 2000\ndecisions 1\nloss 0.0\n"
         "last 200 200 200 200 200 200 200 200 200 200\nend\n"},
        {"loss beyond every decision losing all",
         "pentova-trainer statistics 1\ngames 1\nbest 200\ntotal 200\n"
         "decisions 1\nloss 1e308\nlast 200\nend\n"},
        {"a history in version 1",
         "pentova-trainer statistics 1\ngames 1\nbest 200\ntotal 200\n"
         "decisions 1\nloss 0.0\nlast 200\ngame 2026-12-25T12:00:00Z 200 325.0 0.0 1\nend\n"},
        {"a history line cut",
         "pentova-trainer statistics 2\ngames 1\nbest 200\ntotal 200\n"
         "decisions 1\nloss 0.0\nlast 200\ngame 2026-12-25T12:00:00Z 200 325.0\nend\n"},
        {"more history than games",
         "pentova-trainer statistics 2\ngames 1\nbest 200\ntotal 200\ndecisions 1\nloss 0.0\n"
         "last 200\ngame 2026-12-25T12:00:00Z 200 325.0 0.0 1\n"
         "game 2026-12-25T12:10:00Z 200 325.0 0.0 1\nend\n"},
        {"a score above the maximum in the history",
         "pentova-trainer statistics 2\ngames 1\nbest 200\ntotal 200\n"
         "decisions 1\nloss 0.0\nlast 200\ngame 2026-12-25T12:00:00Z 400 325.0 0.0 1\nend\n"},
        {"larger than any statistics", good + std::string(TrainerStats::kMaxBytes, '#')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteFile(dir / StatsStore::kFileName, c.text);
        StatsStore store(dir);
        const StatsStore::Outcome loaded = store.load();
        ASSERT_TRUE(loaded.has_value()) << loaded.error().reason;
        EXPECT_EQ(loaded->stats.games(), 0);
        EXPECT_NE(loaded->note.find("damaged"), std::string::npos) << loaded->note;
        EXPECT_EQ(loaded->note.find('\n'), std::string::npos) << "one line";
        std::vector<fs::path> aside;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".damaged-") != std::string::npos)
                aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ScratchDir::Contents(aside[0]), c.text) << "kept as it was";
        EXPECT_NE(loaded->note.find(aside[0].string()), std::string::npos) << "named in the note";

        const StatsStore::Outcome recorded = store.record({210, 0.0, 13});
        ASSERT_TRUE(recorded.has_value()) << recorded.error().reason;
        EXPECT_EQ(store.load()->stats.games(), 1);
    }
}

// A file an earlier trainer let grow to the reader's bound: the next game
// writes one the reader still takes.
TEST_F(StatsStoreTest, AFileAtTheBoundTakesAGameAndStaysReadable) {
    const std::string line =
        "game 2026-12-25T18:47:47Z 301 100.33333333333333 0.30000000000000004 41\n";
    const size_t games = (TrainerStats::kMaxBytes - 200) / line.size();
    double loss = 0.0;
    std::string history;
    history.reserve(games * line.size());
    for (size_t i = 0; i < games; ++i) {
        history += line;
        loss += 0.30000000000000004;
    }
    std::string last = "last";
    for (int i = 0; i < TrainerStats::kLastKept; ++i) last += " 301";
    const std::string n = std::to_string(games);
    const std::string text =
        "pentova-trainer statistics 2\ngames " + n + "\nbest 301\ntotal " +
        std::to_string(301 * games) + "\ndecisions " + std::to_string(41 * games) + "\nloss " +
        pentova::analysis::LineReader::exact(loss) + "\n" + last + "\n" + history + "end\n";
    ASSERT_LE(text.size(), TrainerStats::kMaxBytes);
    ASSERT_GT(text.size() + line.size(), TrainerStats::kMaxBytes) << "one more line would not fit";
    fs::create_directories(dir);
    WriteFile(dir / StatsStore::kFileName, text);
    StatsStore store(dir);
    const StatsStore::Outcome recorded =
        store.record({250, 0.5, 20, 320.0, "2026-12-26T10:00:00Z"});
    ASSERT_TRUE(recorded) << recorded.error().reason;
    EXPECT_LE(fs::file_size(dir / StatsStore::kFileName), TrainerStats::kMaxBytes);
    const StatsStore::Outcome loaded = store.load();
    ASSERT_TRUE(loaded) << loaded.error().reason;
    EXPECT_EQ(loaded->note, "") << "not set aside as damaged";
    EXPECT_EQ(loaded->stats.games(), static_cast<int64_t>(games) + 1);
    EXPECT_EQ(loaded->stats.history().size(), TrainerStats::kMaxHistory);
    EXPECT_EQ(loaded->stats.history().games().back().date, "2026-12-26T10:00:00Z");
}

// A game beyond the counts' range is not counted, and the file stays as it
// was and readable.
TEST_F(StatsStoreTest, AGameBeyondTheRangeIsRefusedAndTheFileKept) {
    const std::string full =
        "pentova-trainer statistics 2\ngames 1000000000000\nbest 375\ntotal 375000000000000\n"
        "decisions 0\nloss 0\nlast 375 375 375 375 375 375 375 375 375 375\nend\n";
    fs::create_directories(dir);
    WriteFile(dir / StatsStore::kFileName, full);
    StatsStore store(dir);
    const StatsStore::Outcome recorded = store.record({300, 0.0, 13});
    ASSERT_FALSE(recorded);
    EXPECT_NE(recorded.error().reason.find("game not counted"), std::string::npos)
        << recorded.error().reason;
    EXPECT_EQ(ScratchDir::Contents(dir / StatsStore::kFileName), full);
    const StatsStore::Outcome loaded = store.load();
    ASSERT_TRUE(loaded) << loaded.error().reason;
    EXPECT_EQ(loaded->note, "");
}

// A statistics file beside a leftover of a killed run: the leftover goes at
// the next start, the statistics stay.
TEST_F(StatsStoreTest, ALoadRemovesWhatAKilledRunLeft) {
    StatsStore store(dir);
    ASSERT_TRUE(store.record({200, 0.0, 13}));
    const std::string leftover = (dir / (std::string(StatsStore::kFileName) +
                                         std::string(pentova::DataFile::kTemporaryMark) + "Ab12Cd"))
                                     .string();
    WriteFile(leftover, "half a file");
    ASSERT_TRUE(store.load());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"trainer-stats", "trainer-stats.lock"}));
}

// A newer trainer's file is neither set aside nor overwritten.
TEST_F(StatsStoreTest, NewerFileIsLeftAloneAndNothingCounted) {
    fs::create_directories(dir);
    const std::string newer = "pentova-trainer statistics 99\nwhatever comes next\n";
    WriteFile(dir / StatsStore::kFileName, newer);
    StatsStore store(dir);
    for (const StatsStore::Outcome& r : {store.load(), store.record({200, 0.0, 13})}) {
        EXPECT_FALSE(r.has_value());
        EXPECT_NE(r.error().reason.find("newer pentova-trainer"), std::string::npos)
            << r.error().reason;
    }
    EXPECT_EQ(ScratchDir::Contents(dir / StatsStore::kFileName), newer);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"trainer-stats", "trainer-stats.lock"}));
}

TEST_F(StatsStoreTest, DamageFoundWhileRecordingIsSetAsideToo) {
    fs::create_directories(dir);
    WriteFile(dir / StatsStore::kFileName, "garbage\n");
    const StatsStore::Outcome r = StatsStore(dir).record({180, 1.0, 13});
    ASSERT_TRUE(r.has_value()) << r.error().reason;
    EXPECT_FALSE(r->note.empty());
    EXPECT_EQ(r->stats.games(), 1);
}

TEST_F(StatsStoreTest, ReadOnlyDirectoryIsReportedAndTheFileKept) {
    StatsStore store(dir);
    ASSERT_TRUE(store.record({222, 0.0, 13}).has_value());
    const std::string before = ScratchDir::Contents(dir / StatsStore::kFileName);
    fs::permissions(dir,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);
    const int status = InChild(
        [&] {
            const StatsStore::Outcome r = store.record({111, 0.0, 13});
            if (r.has_value()) return 1;
            if (r.error().reason.find(dir.string()) == std::string::npos) return 2;
            if (r.error().reason.find('\n') != std::string::npos) return 3;
            // Reading still works.
            return store.load()->stats.games() == 1 ? 0 : 4;
        },
        true);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ScratchDir::Contents(dir / StatsStore::kFileName), before);

    // A data directory that cannot even be created.
    fs::path blocked = root / "file";
    WriteFile(blocked, "x");
    const StatsStore::Outcome r = StatsStore(blocked / "pentova").record({1, 0.0, 1});
    EXPECT_FALSE(r.has_value());
    EXPECT_NE(r.error().reason.find("cannot create"), std::string::npos) << r.error().reason;
}

TEST_F(StatsStoreTest, WriteThatFailsHalfWayLeavesTheOldFileWhole) {
    StatsStore store(dir);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(store.record({200 + i, 0.0, 13}).has_value());
    const std::string before = ScratchDir::Contents(dir / StatsStore::kFileName);
    // A full disk, as far as this process can tell: writes beyond a few
    // bytes fail.
    const int status = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{16, 16};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 10;
        return store.record({300, 0.0, 13}).has_value() ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ScratchDir::Contents(dir / StatsStore::kFileName), before);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"trainer-stats", "trainer-stats.lock"}));
}

// A full disk: the old statistics stay whole, no temporary file is left, and
// the message names the full disk instead of permissions.
TEST_F(StatsStoreTest, AFullDiskKeepsTheOldFileAndSaysSo) {
    fs::create_directories(dir);
    const int status = RunOnFullDisk(
        dir.string(),
        [&] {
            (void)StatsStore(dir).record({200, 0.0, 13});
        },
        [&] {
            const std::string before = ScratchDir::Contents(dir / StatsStore::kFileName);
            const StatsStore::Outcome r = StatsStore(dir).record({300, 0.0, 13});
            if (r) return 1;
            std::fprintf(stderr, "%s\n", r.error().reason.c_str());
            if (r.error().reason.find("the disk is full: free some space") == std::string::npos)
                return 2;
            if (before.empty() || ScratchDir::Contents(dir / StatsStore::kFileName) != before)
                return 3;
            const std::vector<std::string> left{".filler", "trainer-stats", "trainer-stats.lock"};
            return Entries() == left ? 0 : 4;
        });
    if (status == kFullDiskUnavailable) GTEST_SKIP() << "no private mount for a full disk here";
    EXPECT_EQ(status, 0);
}

TEST_F(StatsStoreTest, TwoTrainersAtOnceLoseNoGame) {
    constexpr int kGamesEach = 40;
    constexpr int kTrainers = 2;
    StatsStore store(dir);
    std::vector<pid_t> children;
    for (int t = 0; t < kTrainers; ++t) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int g = 0; g < kGamesEach; ++g)
                if (!StatsStore(dir).record({100 + t, 0.5, 13}).has_value()) _exit(1);
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const StatsStore::Outcome r = store.load();
    ASSERT_TRUE(r.has_value()) << r.error().reason;
    EXPECT_TRUE(r->note.empty()) << r->note;
    EXPECT_EQ(r->stats.games(), kTrainers * kGamesEach);
    EXPECT_NEAR(r->stats.meanScore(), 100.5, 1e-9);
    EXPECT_EQ(r->stats.best(), 101);
}

TEST_F(StatsStoreTest, ALinkedFileIsReplacedAtItsTarget) {
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(dir);
    const fs::path target = elsewhere / "my-stats";
    WriteFile(target, Played({150}).toText());
    fs::create_symlink(target, dir / StatsStore::kFileName);
    const StatsStore::Outcome r = StatsStore(dir).record({250, 0.0, 13});
    ASSERT_TRUE(r.has_value()) << r.error().reason;
    EXPECT_TRUE(fs::is_symlink(dir / StatsStore::kFileName)) << "the link stays";
    const auto stats = TrainerStats::fromText(ScratchDir::Contents(target));
    ASSERT_TRUE(stats) << stats.error().reason;
    EXPECT_EQ(stats->games(), 2) << "the target holds both games";

    // A damaged target is set aside where it is; the link then leads to the new file.
    WriteFile(target, "garbage\n");
    const StatsStore::Outcome again = StatsStore(dir).record({260, 0.0, 13});
    ASSERT_TRUE(again.has_value()) << again.error().reason;
    EXPECT_NE(again->note.find((elsewhere / "my-stats.damaged-").string()), std::string::npos)
        << again->note;
    EXPECT_TRUE(fs::is_symlink(dir / StatsStore::kFileName));
    EXPECT_EQ(StatsStore(dir).load()->stats.games(), 1);
}

TEST_F(StatsStoreTest, ALockFileThatIsALinkIsRefusedAndItsTargetNotMade) {
    fs::create_directories(dir);
    const fs::path victim = root / "victim";
    fs::create_symlink(victim, dir / StatsStore::kLockName);
    const StatsStore::Outcome r = StatsStore(dir).record({100, 0.0, 13});
    EXPECT_FALSE(r.has_value());
    EXPECT_NE(r.error().reason.find("symbolic link"), std::string::npos) << r.error().reason;
    EXPECT_FALSE(fs::exists(victim));
}

TEST_F(StatsStoreTest, AFifoInPlaceOfTheFileIsRefusedWithoutBlocking) {
    fs::create_directories(dir);
    StatsStore store(dir);
    StatsStore::Outcome loaded, recorded;
    EXPECT_TRUE(FinishesBesideFifo((dir / StatsStore::kFileName).string(), [&] {
        loaded = store.load();
        recorded = store.record({100, 0.0, 13});
    }));
    EXPECT_FALSE(loaded.has_value());
    EXPECT_NE(loaded.error().reason.find("not a regular file"), std::string::npos)
        << loaded.error().reason;
    EXPECT_FALSE(recorded.has_value());
    EXPECT_EQ(fs::status(dir / StatsStore::kFileName).type(), fs::file_type::fifo) << "kept";
}

TEST_F(StatsStoreTest, ALockHeldElsewhereEndsInAMessage) {
    fs::create_directories(dir);
    WriteFile(dir / StatsStore::kFileName, "garbage\n");  // the load needs the lock too
    const int held = ::open((dir / StatsStore::kLockName).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const StatsStore store(dir, std::chrono::milliseconds(50));
    const StatsStore::Outcome recorded = store.record({100, 0.0, 13});
    EXPECT_FALSE(recorded.has_value());
    EXPECT_NE(recorded.error().reason.find("locked by another program"), std::string::npos)
        << recorded.error().reason;
    // A stop ends the wait at once, however long the store would wait.
    const std::atomic<bool> stop{true};
    const StatsStore::Outcome loaded = StatsStore(dir, std::chrono::hours(1)).load(&stop);
    EXPECT_FALSE(loaded.has_value());
    ::close(held);
    EXPECT_EQ(ScratchDir::Contents(dir / StatsStore::kFileName), "garbage\n") << "nothing touched";
}

TEST_F(StatsStoreTest, TheKeeperLoadsInTurnAndEndsAtOnceWhileALockIsHeldElsewhere) {
    fs::create_directories(dir);
    WriteFile(dir / StatsStore::kFileName, "garbage\n");  // so the load needs the lock too
    const int held = ::open((dir / StatsStore::kLockName).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::mutex mutex;
    std::vector<GameKeeper::Kept> kept;
    auto keeper = std::make_unique<GameKeeper>(StatsStore(dir, std::chrono::hours(1)), std::nullopt,
                                               [&](const GameKeeper::Kept& k) {
                                                   std::lock_guard<std::mutex> lock(mutex);
                                                   kept.push_back(k);
                                               });
    keeper->load();
    keeper->keep({100, 0.0, 13}, std::nullopt);
    // Closing must not wait the hour: the deadline only guards against a hang.
    std::future<void> closed = std::async(std::launch::async, [&] { keeper.reset(); });
    const bool inTime = closed.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    ::close(held);  // ends a wait that did not stop, so the test ends either way
    closed.wait();
    EXPECT_TRUE(inTime) << "the keeper waited for the lock";
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_TRUE(kept[0].loaded);
    ASSERT_TRUE(kept[0].stats && kept[1].stats);
    EXPECT_FALSE(*kept[0].stats);
    EXPECT_FALSE(kept[1].loaded);
    EXPECT_FALSE(*kept[1].stats) << "the game could not take the lock";
    EXPECT_TRUE(kept[1].lost());
    EXPECT_EQ(ScratchDir::Contents(dir / StatsStore::kFileName), "garbage\n");
}

TEST(StatsStoreNoPlace, NoUsableDirectoryMeansNoStatisticsAndOneLine) {
    for (const char* directory : {"", "relative/pentova"}) {
        const StatsStore store(directory);
        EXPECT_FALSE(store.usable()) << directory;
        const StatsStore::Outcome loaded = store.load();
        const StatsStore::Outcome recorded = store.record({100, 0.0, 13});
        EXPECT_FALSE(loaded.has_value());
        EXPECT_FALSE(recorded.has_value());
        EXPECT_NE(loaded.error().reason.find("no statistics"), std::string::npos)
            << loaded.error().reason;
        EXPECT_EQ(loaded.error().reason.find('\n'), std::string::npos);
        EXPECT_EQ(recorded.error().reason, loaded.error().reason);
    }
    EXPECT_FALSE(fs::exists("relative")) << "nothing is made in the working directory";
}

TEST(StatsStoreDirectory, FollowsXdgDataHome) {
    // An absolute XDG_DATA_HOME wins over HOME. A relative or unset one falls back to .local/share
    // below HOME, and when HOME is no absolute path either, no directory is expected.
    const struct {
        const char* data;  // NULL: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/home", "/home/player", "/data/home/pentova"},
        {"relative", "/home/player", "/home/player/.local/share/pentova"},  // must be absolute
        {nullptr, "/home/player", "/home/player/.local/share/pentova"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const auto& c : cases) {
        // Both variables are set for every row, so the environment of whoever runs the tests does
        // not affect the outcome.
        EnvSetting data("XDG_DATA_HOME", c.data);
        EnvSetting home("HOME", c.home);
        EXPECT_EQ(StatsStore::defaultDirectory(), c.expected) << (c.data ? c.data : "(unset)");
    }
}

}  // namespace
