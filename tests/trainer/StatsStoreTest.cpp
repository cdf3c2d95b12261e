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

#include "EnvSetting.h"
#include "FifoDeadline.h"
#include "GameKeeper.h"
#include "ScratchDir.h"
#include "StatsStore.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runs `body` in a child process and returns its exit status; as root the
// child first becomes an ordinary user, so permissions apply to it.
int InChild(const std::function<int()>& body, bool unprivileged = false) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (unprivileged && geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            const uid_t uid = nobody ? nobody->pw_uid : 65534;
            const gid_t gid = nobody ? nobody->pw_gid : 65534;
            if (setgid(gid) != 0 || setuid(uid) != 0) _exit(100);
        }
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class StatsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root.empty());
        fs::permissions(root, fs::perms::all, fs::perm_options::replace);  // the child may enter
    }
    void TearDown() override {
        // A case may leave the directory unwritable; the scratch must still go.
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    }

    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchDir scratch;
    const fs::path root{scratch.Path()};
    const fs::path dir = root / "pentova";
};

TrainerStats Played(std::initializer_list<int> scores) {
    TrainerStats s;
    for (int score : scores) s.add({score, 1.5, 3});
    return s;
}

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
        s.add({300, c.loss, 40, c.start, "2026-12-25T18:47:47Z"});
        s.add({301, c.loss, 40, c.start, "2026-12-25T18:57:47Z"});
        std::string why;
        const auto back = TrainerStats::fromText(s.toText(), why);
        ASSERT_TRUE(back) << why << "\n" << s.toText();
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
        std::string why;
        const auto back = TrainerStats::fromText(s.toText(), why);
        ASSERT_TRUE(back) << why << "\n" << s.toText();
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
    s.add({301, 12.25, 40, 325.5, "2026-12-24T10:00:00Z"});
    s.add({250, 3.0, 41, 326.0, "2026-12-25T11:30:00Z"});
    s.add({200, 0.0, 13});  // the start unknown: counted, not in the history
    std::string why;
    const auto back = TrainerStats::fromText(s.toText(), why);
    ASSERT_TRUE(back) << why << "\n" << s.toText();
    EXPECT_EQ(*back, s);
    ASSERT_EQ(back->history().size(), 2u);
    const auto& first = back->history().games()[0];
    EXPECT_EQ(first.date, "2026-12-24T10:00:00Z");
    EXPECT_DOUBLE_EQ(first.luck(), 301 - 325.5 + 12.25);
    EXPECT_EQ(back->games(), 3);

    const std::string version1 =
        "pentova-trainer statistics 1\ngames 2\nbest 250\ntotal 450\n"
        "decisions 26\nloss 3.500000\nlast 200 250\nend\n";
    const auto old = TrainerStats::fromText(version1, why);
    ASSERT_TRUE(old) << why;
    EXPECT_EQ(old->games(), 2);
    EXPECT_TRUE(old->history().empty());
    TrainerStats more = *old;
    more.add({260, 1.0, 13, 325.0, "2026-12-25T12:00:00Z"});
    EXPECT_EQ(TrainerStats::fromText(more.toText(), why), more) << "written as the new version";
    EXPECT_NE(more.toText().find("statistics " + std::to_string(TrainerStats::kVersion) + "\n"),
              std::string::npos);
}

// A game left for a new one is in the history, marked so, and in no total.
TEST(TrainerStatsText, AnAbandonedGameIsInTheHistoryOnly) {
    TrainerStats s;
    s.add({301, 12.25, 40, 325.5, "2026-12-24T10:00:00Z"});
    FinishedGame left{40, 8.5, 6, 326.0, "2026-12-24T11:00:00Z"};
    left.abandoned = true;
    s.add(left);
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
    std::string why;
    EXPECT_EQ(TrainerStats::fromText(text, why), s) << why;
    std::string older = text;
    older.replace(older.find("statistics 3"), 12, "statistics 2");
    EXPECT_FALSE(TrainerStats::fromText(older, why)) << "version 2 had no abandoned games";
}

TEST_F(StatsStoreTest, MissingFileIsAnEmptyRecordAndGamesAddUp) {
    StatsStore store(dir);
    StatsStore::Result r = store.load();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.stats.games(), 0);
    ASSERT_TRUE(store.record({240, 4.0, 20}).ok);
    r = store.record({260, 2.0, 20});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.stats.games(), 2);
    EXPECT_EQ(store.load().stats, r.stats);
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
        const StatsStore::Result loaded = store.load();
        ASSERT_TRUE(loaded.ok) << loaded.error;
        EXPECT_EQ(loaded.stats.games(), 0);
        EXPECT_NE(loaded.note.find("damaged"), std::string::npos) << loaded.note;
        EXPECT_EQ(loaded.note.find('\n'), std::string::npos) << "one line";
        std::vector<fs::path> aside;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".damaged-") != std::string::npos)
                aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ScratchDir::Contents(aside[0]), c.text) << "kept as it was";
        EXPECT_NE(loaded.note.find(aside[0].string()), std::string::npos) << "named in the note";

        const StatsStore::Result recorded = store.record({210, 0.0, 13});
        ASSERT_TRUE(recorded.ok) << recorded.error;
        EXPECT_EQ(store.load().stats.games(), 1);
    }
}

// A newer trainer's file is neither set aside nor overwritten.
TEST_F(StatsStoreTest, NewerFileIsLeftAloneAndNothingCounted) {
    fs::create_directories(dir);
    const std::string newer = "pentova-trainer statistics 99\nwhatever comes next\n";
    WriteFile(dir / StatsStore::kFileName, newer);
    StatsStore store(dir);
    for (const StatsStore::Result& r : {store.load(), store.record({200, 0.0, 13})}) {
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("newer pentova-trainer"), std::string::npos) << r.error;
    }
    EXPECT_EQ(ScratchDir::Contents(dir / StatsStore::kFileName), newer);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"trainer-stats", "trainer-stats.lock"}));
}

TEST_F(StatsStoreTest, DamageFoundWhileRecordingIsSetAsideToo) {
    fs::create_directories(dir);
    WriteFile(dir / StatsStore::kFileName, "garbage\n");
    const StatsStore::Result r = StatsStore(dir).record({180, 1.0, 13});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.note.empty());
    EXPECT_EQ(r.stats.games(), 1);
}

TEST_F(StatsStoreTest, ReadOnlyDirectoryIsReportedAndTheFileKept) {
    StatsStore store(dir);
    ASSERT_TRUE(store.record({222, 0.0, 13}).ok);
    const std::string before = ScratchDir::Contents(dir / StatsStore::kFileName);
    fs::permissions(dir,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);
    const int status = InChild(
        [&] {
            const StatsStore::Result r = store.record({111, 0.0, 13});
            if (r.ok) return 1;
            if (r.error.find(dir.string()) == std::string::npos) return 2;
            if (r.error.find('\n') != std::string::npos) return 3;
            // Reading still works.
            return store.load().stats.games() == 1 ? 0 : 4;
        },
        true);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ScratchDir::Contents(dir / StatsStore::kFileName), before);

    // A data directory that cannot even be created.
    fs::path blocked = root / "file";
    WriteFile(blocked, "x");
    const StatsStore::Result r = StatsStore(blocked / "pentova").record({1, 0.0, 1});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("cannot create"), std::string::npos) << r.error;
}

TEST_F(StatsStoreTest, WriteThatFailsHalfWayLeavesTheOldFileWhole) {
    StatsStore store(dir);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(store.record({200 + i, 0.0, 13}).ok);
    const std::string before = ScratchDir::Contents(dir / StatsStore::kFileName);
    // A full disk, as far as this process can tell: writes beyond a few
    // bytes fail.
    const int status = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{16, 16};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 10;
        return store.record({300, 0.0, 13}).ok ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ScratchDir::Contents(dir / StatsStore::kFileName), before);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"trainer-stats", "trainer-stats.lock"}));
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
                if (!StatsStore(dir).record({100 + t, 0.5, 13}).ok) _exit(1);
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const StatsStore::Result r = store.load();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.note.empty()) << r.note;
    EXPECT_EQ(r.stats.games(), kTrainers * kGamesEach);
    EXPECT_NEAR(r.stats.meanScore(), 100.5, 1e-9);
    EXPECT_EQ(r.stats.best(), 101);
}

TEST_F(StatsStoreTest, ALinkedFileIsReplacedAtItsTarget) {
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(dir);
    const fs::path target = elsewhere / "my-stats";
    WriteFile(target, Played({150}).toText());
    fs::create_symlink(target, dir / StatsStore::kFileName);
    const StatsStore::Result r = StatsStore(dir).record({250, 0.0, 13});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(fs::is_symlink(dir / StatsStore::kFileName)) << "the link stays";
    std::string why;
    const auto stats = TrainerStats::fromText(ScratchDir::Contents(target), why);
    ASSERT_TRUE(stats) << why;
    EXPECT_EQ(stats->games(), 2) << "the target holds both games";

    // A damaged target is set aside where it is; the link then leads to the new file.
    WriteFile(target, "garbage\n");
    const StatsStore::Result again = StatsStore(dir).record({260, 0.0, 13});
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_NE(again.note.find((elsewhere / "my-stats.damaged-").string()), std::string::npos)
        << again.note;
    EXPECT_TRUE(fs::is_symlink(dir / StatsStore::kFileName));
    EXPECT_EQ(StatsStore(dir).load().stats.games(), 1);
}

TEST_F(StatsStoreTest, ALockFileThatIsALinkIsRefusedAndItsTargetNotMade) {
    fs::create_directories(dir);
    const fs::path victim = root / "victim";
    fs::create_symlink(victim, dir / StatsStore::kLockName);
    const StatsStore::Result r = StatsStore(dir).record({100, 0.0, 13});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("symbolic link"), std::string::npos) << r.error;
    EXPECT_FALSE(fs::exists(victim));
}

TEST_F(StatsStoreTest, AFifoInPlaceOfTheFileIsRefusedWithoutBlocking) {
    fs::create_directories(dir);
    StatsStore store(dir);
    StatsStore::Result loaded, recorded;
    EXPECT_TRUE(FinishesBesideFifo((dir / StatsStore::kFileName).string(), [&] {
        loaded = store.load();
        recorded = store.record({100, 0.0, 13});
    }));
    EXPECT_FALSE(loaded.ok);
    EXPECT_NE(loaded.error.find("not a regular file"), std::string::npos) << loaded.error;
    EXPECT_FALSE(recorded.ok);
    EXPECT_EQ(fs::status(dir / StatsStore::kFileName).type(), fs::file_type::fifo) << "kept";
}

TEST_F(StatsStoreTest, ALockHeldElsewhereEndsInAMessage) {
    fs::create_directories(dir);
    WriteFile(dir / StatsStore::kFileName, "garbage\n");  // the load needs the lock too
    const int held = ::open((dir / StatsStore::kLockName).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const StatsStore store(dir, std::chrono::milliseconds(50));
    const StatsStore::Result recorded = store.record({100, 0.0, 13});
    EXPECT_FALSE(recorded.ok);
    EXPECT_NE(recorded.error.find("locked by another program"), std::string::npos)
        << recorded.error;
    // A stop ends the wait at once, however long the store would wait.
    const std::atomic<bool> stop{true};
    const StatsStore::Result loaded = StatsStore(dir, std::chrono::hours(1)).load(&stop);
    EXPECT_FALSE(loaded.ok);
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
    EXPECT_FALSE(kept[0].stats.ok);
    EXPECT_FALSE(kept[1].loaded);
    EXPECT_FALSE(kept[1].stats.ok) << "the game could not take the lock";
    EXPECT_EQ(ScratchDir::Contents(dir / StatsStore::kFileName), "garbage\n");
}

TEST(StatsStoreNoPlace, NoUsableDirectoryMeansNoStatisticsAndOneLine) {
    for (const char* directory : {"", "relative/pentova"}) {
        const StatsStore store(directory);
        EXPECT_FALSE(store.usable()) << directory;
        const StatsStore::Result loaded = store.load();
        const StatsStore::Result recorded = store.record({100, 0.0, 13});
        EXPECT_FALSE(loaded.ok);
        EXPECT_FALSE(recorded.ok);
        EXPECT_NE(loaded.error.find("no statistics"), std::string::npos) << loaded.error;
        EXPECT_EQ(loaded.error.find('\n'), std::string::npos);
        EXPECT_EQ(recorded.error, loaded.error);
    }
    EXPECT_FALSE(fs::exists("relative")) << "nothing is made in the working directory";
}

TEST(StatsStoreDirectory, FollowsXdgDataHome) {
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
        EnvSetting data("XDG_DATA_HOME", c.data);
        EnvSetting home("HOME", c.home);
        EXPECT_EQ(StatsStore::defaultDirectory(), c.expected) << (c.data ? c.data : "(unset)");
    }
}

}  // namespace
