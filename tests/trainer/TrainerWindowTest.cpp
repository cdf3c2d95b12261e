// The real pentova-trainer under a private Xvfb: a whole game played by
// clicks that follow the advice marked over the board, read from screenshots
// of the window as a player reads it, then a close that ends the program
// with status 0.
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
// Where the coach's ring passes, just left of a category button or a die.
// A category's ring lies just inside its button, clear of the score beside it.
Spot CategoryRing(int c) {
    const Spot at = Category(c);
    return {at.x - 44, at.y};
}
Spot DieRing(int die) { return {85 * die, kDieMidY}; }
constexpr Spot kRollRing{kRoll.x - 47, kRoll.y};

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
    // The coach's ring is orange, unlike anything of the board's.
    static bool Ringed(kit::render::Image* s, Spot at) {
        const uint32_t p = Pixel(s, at.x, at.y);
        const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        return r > 180 && g > 60 && g < 160 && b < 80;
    }
    // A box's fancy border: its left edge differs from the background beside it.
    static bool Framed(kit::render::Image* s, int left, int y, int outside) {
        const uint32_t background = Pixel(s, outside, y);
        return Pixel(s, left, y) != background || Pixel(s, left + 1, y) != background;
    }
    // Any die's pips drawn on the board.
    static bool PipsShown(kit::render::Image* s) {
        for (int d = 0; d < 5; ++d)
            for (int y = kDieMidY - 20; y < kDieMidY + 20; ++y)
                for (int x = 85 * d + 6; x < 85 * d + 34; ++x)
                    if ((Pixel(s, x, y) & 0xff) < 90) return true;
        return false;
    }
    static bool AdviceShown(kit::render::Image* s) {
        // "Expected final score ..." appears once the engine has answered.
        for (int y = 36; y < 48; ++y)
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
    // Types a key into the window; the window once it has changed and settled.
    ImagePtr Type(const std::string& window, const char* key, kit::render::Image* before) {
        Tool({"xdotool", "windowfocus", "--sync", window, "key", key});
        ImagePtr last = Eventually(window, [&](kit::render::Image* s) { return !Same(s, before); });
        if (!last) {
            ADD_FAILURE() << "the key " << key << " changed nothing";
            return Shot(window);
        }
        for (int waited = 0; waited < settle_ms_; waited += poll_ms_) {
            usleep(poll_ms_ * 1000);
            ImagePtr now = Shot(window);
            if (now && Same(now.get(), last.get())) return now;
            last = std::move(now);
        }
        return last;
    }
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
            if (Ringed(shot.get(), CategoryRing(c))) best = c;
        if (best >= 0) {
            Press(window, Category(best));
            ++entries;
            continue;
        }
        for (int d = 0; d < 5; ++d) {
            const bool advised = Ringed(shot.get(), DieRing(d));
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

// Every key the trainer documents, typed on the X server, on each driver:
// the review's arrows and Escape (of a record opened with --review), R, A,
// P, H and Escape from its history, F, and the board's Enter, Tab and Space.
TEST_F(TrainerWindowTest, EveryDocumentedKeyActsOnEveryDriver) {
    for (const char* driver : {"x11", "sdl"}) {
        SCOPED_TRACE(driver);
        setenv("KIT_DRIVER", driver, 1);
        const std::string window = Launch({"--review", RECORD});
        unsetenv("KIT_DRIVER");
        ASSERT_FALSE(window.empty());
        // The record's review opens once it is judged: its position's dice on
        // the board, where the live game shows none before its first roll.
        ImagePtr review = Eventually(
            window, [](kit::render::Image* s) { return AdviceShown(s) && PipsShown(s); });
        ASSERT_TRUE(review);
        // The overlay's rings for the reviewed position may follow the dice.
        review = Settled(window);
        ASSERT_TRUE(review);
        review = Type(window, "Right", review.get());  // settled at the first decision
        ImagePtr first = Type(window, "Left", review.get());
        ImagePtr turn = Type(window, "Down", first.get());
        EXPECT_FALSE(Same(turn.get(), review.get())) << "a turn on is past the next decision";
        ImagePtr up = Type(window, "Up", turn.get());
        EXPECT_TRUE(Same(up.get(), first.get())) << "back to the first turn";
        ImagePtr play = Type(window, "Escape", up.get());
        EXPECT_TRUE(Ringed(play.get(), kRollRing)) << "the advice is marked again";
        ImagePtr reopened = Type(window, "r", play.get());
        EXPECT_TRUE(Same(reopened.get(), first.get())) << "reopened where it was left";
        play = Type(window, "Escape", reopened.get());
        for (const char* key : {"a", "p"}) {
            SCOPED_TRACE(key);
            ImagePtr off = Type(window, key, play.get());
            EXPECT_FALSE(Ringed(off.get(), kRollRing)) << "no advice marked";
            ImagePtr on = Type(window, key, off.get());
            EXPECT_TRUE(Same(on.get(), play.get()));
        }
        // H shows the progress in place of the choices, with no advice
        // marked; H again or Escape goes back.
        for (const char* back : {"h", "Escape"}) {
            SCOPED_TRACE(back);
            ImagePtr history = Type(window, "h", play.get());
            EXPECT_FALSE(Ringed(history.get(), kRollRing)) << "no advice marked";
            ImagePtr again = Type(window, back, history.get());
            EXPECT_TRUE(Same(again.get(), play.get()));
        }
        ImagePtr rolled = Type(window, "f", play.get());
        EXPECT_FALSE(Same(rolled.get(), play.get())) << "the advised roll was played";
        // The board's own keys reach it through the trainer: Enter rolls, Tab
        // moves the focus, Space presses the focused button. Each changes the window.
        ImagePtr shot = std::move(rolled);
        for (const char* key : {"Return", "Tab", "space"}) {
            SCOPED_TRACE(key);
            shot = Type(window, key, shot.get());
        }
        CloseAndExpectStatusZero(window);
    }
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
