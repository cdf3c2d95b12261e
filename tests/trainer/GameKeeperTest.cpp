// Finished games kept off the window's thread: every record and every
// count lands, in order, also when the keeper is closed at once, and a place
// that cannot be written is reported, not fatal.
#include <QuitHold.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "DataFile.h"
#include "GameKeeper.h"
#include "ScratchDir.h"

namespace fs = std::filesystem;
using pentova::analysis::GameRecord;
using pentova::analysis::RecordStore;

namespace {

// A game of one roll a turn, each turn entering the next category.
GameRecord Played(const std::string& date) {
    GameRecord r(date, {1, 1, 1, 1, 1}, true);
    for (int c = 0; c < kCategoryCount; ++c) {
        r.roll({}, {6, 6, 6, 6, 6});
        r.enter(c);
    }
    return r;
}

class GameKeeperTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(root.empty()); }

    std::vector<GameKeeper::Kept> Done() {
        std::lock_guard<std::mutex> lock(mutex);
        return done;
    }
    std::function<void(const GameKeeper::Kept&)> Collect() {
        return [this](const GameKeeper::Kept& k) {
            std::lock_guard<std::mutex> lock(mutex);
            done.push_back(k);
        };
    }

    ScratchDir scratch;
    const fs::path root{scratch.Path()};
    std::mutex mutex;
    std::vector<GameKeeper::Kept> done;
};

}  // namespace

TEST_F(GameKeeperTest, KeepsEveryGameInOrderAndFinishesOnClose) {
    const fs::path dir = root / "pentova";
    {
        GameKeeper keeper(StatsStore(dir.string()), RecordStore(dir.string()), Collect());
        keeper.keep({330, 2.0, 26, 325.0, "2026-12-25T10:00:00Z"}, Played("2026-12-25T10:00:00Z"));
        keeper.keep({331, 1.0, 26, 325.0, "2026-12-25T10:05:00Z"}, Played("2026-12-25T10:05:00Z"));
        keeper.keep({332, 0.0, 26}, std::nullopt);  // no record: only counted
    }                                               // closed at once: what was given is still kept
    const auto kept = Done();
    ASSERT_EQ(kept.size(), 3u);
    for (size_t i = 0; i < kept.size(); ++i) {
        ASSERT_TRUE(kept[i].stats && *kept[i].stats);
        EXPECT_EQ((*kept[i].stats)->stats.games(), static_cast<int64_t>(i) + 1) << "in order";
        EXPECT_FALSE(kept[i].lost());
    }
    ASSERT_TRUE(kept[0].record && *kept[0].record) << kept[0].lines().front();
    ASSERT_TRUE(kept[1].record && *kept[1].record);
    EXPECT_EQ(**kept[1].record, (dir / "records" / "game-20261225-100500.txt").string());
    EXPECT_FALSE(kept[2].record);
    const auto loaded = RecordStore::load(**kept[1].record);
    ASSERT_TRUE(loaded) << loaded.error().reason;
    EXPECT_EQ(loaded->finalScore(), Played("2026-12-25T10:05:00Z").finalScore());
    EXPECT_EQ(StatsStore(dir.string()).load()->stats.history().size(), 2u);
}

TEST_F(GameKeeperTest, ReportsAPlaceThatCannotBeWritten) {
    const fs::path file = scratch.Write("file");
    GameKeeper keeper(StatsStore(file.string()), RecordStore(file.string()), Collect());
    keeper.keep({300, 0.0, 26, 325.0, "2026-12-25T10:00:00Z"}, Played("2026-12-25T10:00:00Z"));
    keeper.flush();
    const auto kept = Done();
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_TRUE(kept[0].stats && kept[0].record);
    EXPECT_FALSE(*kept[0].stats);
    EXPECT_FALSE(*kept[0].record);
    EXPECT_TRUE(kept[0].lost());
    const std::string& why = kept[0].record->error().reason;
    EXPECT_NE(why.find("records directory"), std::string::npos) << why;
    EXPECT_EQ(kept[0].lines().size(), 2u) << "both said";
}

// A record that cannot be kept is a lost game as much as lost statistics
// are: the trainer's exit status follows lost().
TEST_F(GameKeeperTest, ALostRecordIsALostGameEvenWithTheStatisticsKept) {
    const fs::path dir = root / "pentova";
    fs::create_directories(dir);
    std::ofstream(dir / RecordStore::kFolder) << "a file where the records go";
    {
        GameKeeper keeper(StatsStore(dir.string()), RecordStore(dir.string()), Collect());
        keeper.keep({300, 0.0, 26, 325.0, "2026-12-25T10:00:00Z"}, Played("2026-12-25T10:00:00Z"));
    }
    const auto kept = Done();
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_TRUE(kept[0].stats && *kept[0].stats) << "counted";
    ASSERT_TRUE(kept[0].record);
    EXPECT_FALSE(*kept[0].record);
    EXPECT_TRUE(kept[0].lost());
    ASSERT_EQ(kept[0].lines().size(), 1u);
    EXPECT_NE(kept[0].lines()[0].find("a file stands where a directory should be"),
              std::string::npos)
        << kept[0].lines()[0];
}

// What a killed run left in the data directory goes at the next start; a
// record and the statistics stay.
TEST_F(GameKeeperTest, TheFirstLoadRemovesWhatAKilledRunLeft) {
    const fs::path dir = root / "pentova";
    const fs::path records = dir / RecordStore::kFolder;
    fs::create_directories(records);
    const std::string mark(pentova::DataFile::kTemporaryMark);
    const fs::path kept = records / "game-20261225-100000.txt";
    std::ofstream(kept) << Played("2026-12-25T10:00:00Z").toText();
    std::ofstream(records / ("game-20261225-100500.txt" + mark + "Xy12Zq"))
        << Played("2026-12-25T10:05:00Z").toText();
    std::ofstream(dir / ("trainer-stats" + mark + "Xy12Zq")) << "half";
    {
        GameKeeper keeper(StatsStore(dir.string()), RecordStore(dir.string()), Collect());
        keeper.load();
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(records), {}), 1);
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_FALSE(fs::exists(dir / ("trainer-stats" + mark + "Xy12Zq")));
}

// From the moment a finished game is given until it is kept, a second quit
// signal waits for it (the kit's QuitHold); after, it ends the program at once.
TEST_F(GameKeeperTest, AGameHoldsTheQuitSignalsUntilItIsKept) {
    const fs::path dir = root / "pentova";
    fs::create_directories(dir);
    // Another trainer's lock keeps the game waiting while the hold is looked at.
    const int other = ::open((dir / StatsStore::kLockName).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    GameKeeper keeper(StatsStore(dir.string(), std::chrono::hours(1)), RecordStore(dir.string()),
                      Collect());
    EXPECT_EQ(kit::QuitHold::Count(), 0);
    keeper.keep({300, 0.0, 26, 325.0, "2026-12-25T10:00:00Z"}, Played("2026-12-25T10:00:00Z"));
    keeper.keep({301, 0.0, 26, 325.0, "2026-12-25T10:05:00Z"}, Played("2026-12-25T10:05:00Z"));
    EXPECT_EQ(kit::QuitHold::Count(), 1) << "one hold for the games waiting";
    ::close(other);
    keeper.flush();
    EXPECT_EQ(kit::QuitHold::Count(), 0);
    const auto kept = Done();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_FALSE(kept[1].lost());
}

namespace {

bool SignalPending(pid_t pid, int signal_number) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("ShdPnd:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal_number - 1)) & 1;
    return false;
}

template <typename Done>
bool Within(std::chrono::seconds limit, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done())
        if (std::chrono::steady_clock::now() > deadline) return false;
    return true;
}

}  // namespace

// SIGTERM while a finished game's record is being written, and SIGTERM
// again: the game is kept whole, record and statistics, no temporary file
// stays, and the program ends by the signal.
TEST_F(GameKeeperTest, TwoSignalsDuringTheWriteLoseNothing) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are not delivered reliably under the thread sanitizer";
#endif
    const fs::path dir = root / "pentova";
    const fs::path records = dir / RecordStore::kFolder;
    const std::string mark(pentova::DataFile::kTemporaryMark);
    auto writing = [&] {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(records, ec))
            if (e.path().filename().string().find(mark) != std::string::npos) return true;
        return false;
    };
    const pid_t child = fork();
    if (child == 0) {
        execl(KEEPER_SIGNAL_CHILD, KEEPER_SIGNAL_CHILD, dir.c_str(), nullptr);
        _exit(127);
    }
    ASSERT_GT(child, 0);
    constexpr auto kLimit = std::chrono::seconds(30);
    const bool started = Within(kLimit, writing);
    // One at a time: two signals pending at once would be one.
    const bool sent = started && kill(child, SIGTERM) == 0 &&
                      Within(kLimit, [&] { return !SignalPending(child, SIGTERM); }) &&
                      kill(child, SIGTERM) == 0;
    int status = 0;
    pid_t done = 0;
    const bool ended =
        Within(kLimit, [&] { return (done = waitpid(child, &status, WNOHANG)) != 0; });
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    ASSERT_TRUE(started) << "no record was ever being written";
    ASSERT_TRUE(sent && ended);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "wait status " << status;
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(records)) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u) << "the record, and no temporary file";
    EXPECT_TRUE(RecordStore::load(kept[0].string()));
    const StatsStore::Outcome stats = StatsStore(dir.string()).load();
    ASSERT_TRUE(stats) << stats.error().reason;
    EXPECT_EQ(stats->stats.games(), 1) << "and its statistics";
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(mark), std::string::npos) << e.path();
}
