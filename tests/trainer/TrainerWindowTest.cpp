// The real pentova-trainer under a private Xvfb: a whole game played by
// clicks that follow the panel's advice, read from screenshots of the window
// as a player reads it, then a close that ends the program with status 0.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "WindowShotFixture.h"

namespace pentova::testing {

const char* ProgramUnderTest() { return KIT_DEMO; }
namespace {

namespace fs = std::filesystem;
using kit::render::ImagePtr;

constexpr int kWidth = 684, kHeight = 401;
constexpr int kPanel = 383;  // the panel's left edge: the board keeps the game's 383 pixels
constexpr int kPollMs = 100, kSettleMs = 20000;
constexpr int kMoveLimit = 200;
constexpr int kDieMidY = 282;

struct Spot {
    int x, y;
};
constexpr Spot kRoll{330, 375};
Spot Hold(int die) { return {20 + 85 * die, 330}; }
Spot Category(int c) {
    if (c == 12) return {280, 195};
    return {c < 6 ? 50 : 165, 20 + 35 * (c < 6 ? c : c - 6)};
}

class TrainerWindowTest : public WindowShotFixture {
protected:
    TrainerWindowTest() : WindowShotFixture("trainer", kPollMs, kSettleMs) {
        keep_files_on_failure_ = true;
    }

    void SetUp() override {
        WindowShotFixture::SetUp();
        fs::create_directories(dir_ / "cache" / "pentova");
        // The engine's tables from the tests' cache; statistics of our own.
        fs::copy_file(TRAINER_TEST_CACHE, dir_ / "cache" / "pentova" / "carry.bin");
        setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
    }

    static bool Same(kit::render::Image* a, kit::render::Image* b) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Pixel(a, x, y) != Pixel(b, x, y)) return false;
        return true;
    }
    // A box's fancy border: its left edge differs from the background beside it.
    static bool Framed(kit::render::Image* s, int left, int y, int outside) {
        const uint32_t background = Pixel(s, outside, y);
        return Pixel(s, left, y) != background || Pixel(s, left + 1, y) != background;
    }
    static bool AdviceShown(kit::render::Image* s) {
        // "Expected final score ..." appears once the engine has answered.
        for (int y = 42; y < 53; ++y)
            for (int x = kPanel + 8; x < kPanel + 200; ++x)
                if ((Pixel(s, x, y) & 0xff) < 90) return true;
        return false;
    }
    // The window once it shows advice and has stopped changing.
    ImagePtr Settled(const std::string& window) {
        ImagePtr last = Shot(window);
        for (int waited = 0; waited < settle_ms_; waited += poll_ms_) {
            usleep(poll_ms_ * 1000);
            ImagePtr now = Shot(window);
            if (now && last && AdviceShown(now.get()) && Same(now.get(), last.get())) return now;
            last = std::move(now);
        }
        ADD_FAILURE() << "the panel never showed settled advice";
        return last;
    }
    void Press(const std::string& window, Spot at) { Click(window, at.x, at.y); }
};

TEST_F(TrainerWindowTest, WholeGameFollowingTheAdviceThenCloseWithStatusZero) {
    const std::string window = Launch();
    const Geometry g = GeometryOf(window);
    EXPECT_EQ(g.width, kWidth);
    EXPECT_EQ(g.height, kHeight);
    EXPECT_EQ(Tool({"xdotool", "getwindowname", window}), "Pentova Trainer\n");

    int entries = 0, rolls = 0, heldDice = 0;
    for (int move = 0; entries < 13; ++move) {
        ASSERT_LT(move, kMoveLimit);
        ImagePtr shot = Settled(window);
        ASSERT_TRUE(shot);
        int best = -1;
        for (int c = 0; c < 13; ++c)
            if (Framed(shot.get(), kPanel + 4, 84 + 14 * c, kPanel + 1)) best = c;
        if (best >= 0) {
            Press(window, Category(best));
            ++entries;
            continue;
        }
        for (int d = 0; d < 5; ++d) {
            const bool advised =
                Framed(shot.get(), kPanel + 8 + 44 * d, kDieMidY, kPanel + 5 + 44 * d);
            const bool held = Framed(shot.get(), 2 + 85 * d, kDieMidY, 85 * d);
            if (advised != held) Press(window, Hold(d));
            heldDice += advised;
        }
        Press(window, kRoll);
        ++rolls;
    }
    EXPECT_GE(rolls, 13) << "at least one roll a turn";
    EXPECT_GT(heldDice, 0) << "no advice to hold dice was seen in a whole game";
    // The end of the game: every category button disabled, the summary shown.
    ImagePtr done = Shot(window);
    for (int c = 0; c < 13; ++c) {
        const Spot at = Category(c);
        int dark = 0;
        for (int x = at.x - 25; x < at.x + 25; ++x)
            for (int y = at.y - 5; y < at.y + 5; ++y) dark += (Pixel(done.get(), x, y) & 0xff) < 70;
        EXPECT_EQ(dark, 0) << "category " << c << " was entered";
    }
    CloseAndExpectStatusZero(window);
    EXPECT_TRUE(fs::exists(dir_ / "data" / "pentova" / "trainer-stats")) << "the game was counted";
}

// Docks and task bars tell the trainer from the game by the window's class,
// the one its desktop entry names, whichever driver draws it.
TEST_F(TrainerWindowTest, WindowHasItsOwnClassOnEveryDriver) {
    const std::string wm_class = StartupWmClass(TRAINER_DESKTOP_ENTRY);
    EXPECT_EQ(wm_class, "pentova-trainer");
    for (const char* driver : {"x11", "sdl"}) {
        SCOPED_TRACE(driver);
        setenv("KIT_DRIVER", driver, 1);
        const std::string window = Launch();
        unsetenv("KIT_DRIVER");
        ASSERT_FALSE(window.empty());
        EXPECT_EQ(Property(window, "WM_CLASS"), WmClassOf(wm_class));
        CloseAndExpectStatusZero(window);
    }
}

// Whatever sits at the data files' places, the window thread never waits on
// it: the program still ends on its window's close and on SIGTERM.
TEST_F(TrainerWindowTest, EndsOnCloseAndSigtermWhateverTheDataFilesAre) {
    const fs::path data = dir_ / "data" / "pentova";
    fs::create_directories(data);
    const fs::path stats = data / "trainer-stats";
    const fs::path cache = dir_ / "cache" / "pentova" / "carry.bin";

    // A FIFO for the statistics: said in one line, then a close as ever.
    ASSERT_EQ(::mkfifo(stats.c_str(), 0644), 0);
    std::string window = Launch();  // the coach starts right after the first frame
    CloseAndExpectStatusZero(window);
    EXPECT_NE(demo_->Err().find("is not a regular file"), std::string::npos) << demo_->Err();
    fs::remove(stats);

    // A FIFO for the engine's cache, and a damaged statistics file whose
    // lock another program holds: SIGTERM ends it while it waits.
    fs::remove(cache);
    ASSERT_EQ(::mkfifo(cache.c_str(), 0644), 0);
    std::ofstream(stats) << "damaged\n";
    const int held = ::open((data / "trainer-stats.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    window = Launch();
    demo_->Signal(SIGTERM);
    int status = 0;
    EXPECT_TRUE(demo_->WaitForExit(kExitTimeoutMs, &status)) << "still running after SIGTERM";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "wait status " << status;
    ::close(held);
    EXPECT_EQ(fs::status(cache).type(), fs::file_type::fifo) << "the FIFO is left alone";
}

}  // namespace
}  // namespace pentova::testing
