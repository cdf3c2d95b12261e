// The real executable in a real window under a private Xvfb, driven from
// outside with xdotool as a player would, and looked at with screenshots.
#include <dlfcn.h>
#include <link.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "WindowShotFixture.h"

namespace pentova::testing {

const char* ProgramUnderTest() { return KIT_DEMO; }
namespace {

namespace fs = std::filesystem;
using kit::render::ImagePtr;

constexpr int kWindowLeft = 200, kWindowTop = 200, kWidth = 383, kHeight = 401;

struct Spot {
    int x, y;
};
constexpr Spot kRoll{330, 375}, kNewGame{50, 375};
Spot Hold(int die) { return {20 + 85 * die, 330}; }
struct Frame {
    int left, top, right, bottom;
};
Frame Category(int c) {
    if (c == 12) return {235, 180, 325, 210};
    const int left = c < 6 ? 5 : 120, row = c < 6 ? c : c - 6;
    return {left, 5 + 35 * row, left + 90, 35 + 35 * row};
}

// Where the dynamic loader finds a library, or empty.
std::string InstalledPath(const char* soname) {
    void* handle = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    link_map* map = nullptr;
    if (handle == nullptr || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        return {};
    return fs::canonical(map->l_name).string();
}

class GameWindowTest : public WindowShotFixture {
protected:
    GameWindowTest() : WindowShotFixture("game") {}

    // Pixels of a button's label area that are near black: an enabled label has many.
    static int DarkPixels(kit::render::Image* s, const Frame& f) {
        int dark = 0;
        for (int y = f.top + 6; y <= f.bottom - 6; ++y)
            for (int x = f.left + 6; x <= f.right - 6; ++x) {
                const uint32_t p = Pixel(s, x, y);
                if (((p >> 16) & 0xff) < 70 && ((p >> 8) & 0xff) < 70 && (p & 0xff) < 70) ++dark;
            }
        return dark;
    }
    void Press(const std::string& window, Spot at) { Click(window, at.x, at.y); }

    // The window of the game that is not the board: the alert.
    std::string AlertWindow(const std::string& board) {
        for (int waited = 0; waited < settle_ms_; waited += poll_ms_) {
            std::string out;
            ChildProcess::Run(
                {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(demo_->Pid())}, &out,
                kToolTimeoutMs);
            std::istringstream lines(out);
            for (std::string id; std::getline(lines, id);)
                if (!id.empty() && id != board) return id;
            usleep(poll_ms_ * 1000);
        }
        return {};
    }

    static bool AlertGone(const std::string& alert) {
        std::string out;
        return ChildProcess::Run({"xwininfo", "-id", alert}, &out, kToolTimeoutMs) != 0 ||
               out.find("IsViewable") == std::string::npos;
    }
};

TEST_F(GameWindowTest, WindowHasItsPlaceSizeTitleAndIconAndClosesWithStatusZero) {
    const std::string window = Launch();
    const Geometry g = GeometryOf(window);
    EXPECT_EQ(g.x, kWindowLeft);
    EXPECT_EQ(g.y, kWindowTop);
    EXPECT_EQ(g.width, kWidth);
    EXPECT_EQ(g.height, kHeight);
    EXPECT_EQ(Tool({"xdotool", "getwindowname", window}), "Pentova\n");
    const std::string icon = Tool({"xprop", "-id", window, "_NET_WM_ICON"});
    EXPECT_NE(icon.find("Icon (32 x 32)"), std::string::npos) << icon.substr(0, 200);
    const std::string hints = Tool({"xprop", "-id", window, "WM_NORMAL_HINTS"});
    EXPECT_NE(hints.find("minimum size: 383 by 401"), std::string::npos) << hints;
    EXPECT_NE(hints.find("maximum size: 383 by 401"), std::string::npos) << hints;
    // Its own class, the one its desktop entry names, on every driver.
    const std::string wm_class = StartupWmClass(PENTOVA_DESKTOP_ENTRY);
    EXPECT_EQ(wm_class, "pentova");
    EXPECT_EQ(Property(window, "WM_CLASS"), WmClassOf(wm_class));
    CloseAndExpectStatusZero(window);
}

TEST_F(GameWindowTest, StartUpWindowShowsExactlyTheRenderedBoard) {
    ImagePtr expected = Capture({SCREENSHOT});
    ASSERT_TRUE(expected);
    const std::string window = Launch();
    EXPECT_TRUE(ShowsExactly(window, expected.get()));
    CloseAndExpectStatusZero(window);
}

TEST_F(GameWindowTest, DroppedFilesReachTheBoardWithOnlyTheFirstDumped) {
    const std::string window = Launch();
    std::vector<std::string> files;
    for (const char* name : {"dropped-one.txt", "dropped-two.txt"}) {
        files.push_back((dir_ / name).string());
        std::ofstream(files.back()) << "x";
    }
    const auto at = At(window, 190, 230);
    std::vector<std::string> drag = {XDND_DRAG, window, at[0], at[1]};
    drag.insert(drag.end(), files.begin(), files.end());
    Tool(drag);
    ASSERT_TRUE(demo_->WaitForLine("dropped-one.txt", settle_ms_)) << demo_->Out();
    EXPECT_EQ(demo_->Out().find("dropped-two.txt"), std::string::npos) << demo_->Out();
    EXPECT_NE(demo_->Out().find("DATA"), std::string::npos);
    // The board refreshed: the dice lost the frames they start with.
    EXPECT_TRUE(Eventually(window, [](kit::render::Image* s) {
        return Pixel(s, 2, 257) == Pixel(s, 20, 250);  // box corner now background
    }));
    CloseAndExpectStatusZero(window);
}

TEST_F(GameWindowTest, WholeGameByMouseThenNewGame) {
    const std::string window = Launch();
    for (int c = 0; c < 13; ++c) {
        SCOPED_TRACE("category " + std::to_string(c));
        Press(window, kRoll);
        if (c % 4 == 0) {  // hold a die now and then, and roll again
            Press(window, Hold(c % 5));
            Press(window, kRoll);
        }
        ASSERT_TRUE(Eventually(
            window, [&](kit::render::Image* s) { return DarkPixels(s, Category(c)) > 0; }));
        Press(window, {(Category(c).left + Category(c).right) / 2,
                       (Category(c).top + Category(c).bottom) / 2});
        EXPECT_TRUE(Eventually(window, [&](kit::render::Image* s) {
            return DarkPixels(s, Category(c)) == 0;
        })) << "an entered category's button is disabled";
    }
    ImagePtr done = Shot(window);
    for (int c = 0; c < 13; ++c) EXPECT_EQ(DarkPixels(done.get(), Category(c)), 0) << c;

    // The next Roll brings the game-over alert, modal over the board.
    Press(window, kRoll);
    const std::string alert = AlertWindow(window);
    ASSERT_FALSE(alert.empty()) << "no alert after the game ended";
    const Geometry a = GeometryOf(alert);
    Press(window, kNewGame);  // ignored while the alert is open
    // Its one button sits at the bottom right.
    Click(alert, a.width - 10 - 37, a.height - 10 - 12);
    for (int waited = 0; waited < settle_ms_ && !AlertGone(alert); waited += poll_ms_)
        usleep(poll_ms_ * 1000);
    EXPECT_TRUE(AlertGone(alert));
    ImagePtr after = Shot(window);
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(DarkPixels(after.get(), Category(c)), 0) << "New Game was ignored";

    Press(window, kNewGame);
    EXPECT_TRUE(Eventually(window, [&](kit::render::Image* s) {
        for (int c = 0; c < 13; ++c)
            if (DarkPixels(s, Category(c)) == 0) return false;
        return true;
    })) << "New Game enables every category";
    CloseAndExpectStatusZero(window);
}

// A driver maps only what it draws with: on the x11 driver the game pays
// neither for SDL and the audio, Wayland and X libraries it links, nor for
// libX11, nor for SDL2_ttf's text shaping. SDL's driver opens its libraries
// only once it is the one chosen.
TEST_F(GameWindowTest, MapsOnlyTheLibrariesOfItsDriver) {
    struct LibraryCase {
        const char* library;
        bool on_x11, on_sdl;
    };
    const LibraryCase cases[] = {
        {"/libSDL2-2.0.so", false, true},
        {"/libX11.so", false, true},
        {"/libharfbuzz.so", false, false},
    };
    Launch();
    std::ifstream file("/proc/" + std::to_string(demo_->Pid()) + "/maps");
    std::stringstream maps;
    maps << file.rdbuf();
    ASSERT_FALSE(maps.str().empty());
    for (const LibraryCase& c : cases) {
        SCOPED_TRACE(c.library);
        const bool expected = DriverIs("sdl") ? c.on_sdl : c.on_x11;
        EXPECT_EQ(maps.str().find(c.library) != std::string::npos, expected) << maps.str();
    }
}

// A library of the SDL driver that is not there (hidden in a private mount
// namespace, so root only) costs the x11 driver nothing; the SDL driver says
// in one line what to install and fails, without a crash.
TEST_F(GameWindowTest, MissingLibraryOfTheSdlDriverFailsOnlyThatDriverInOneLine) {
    struct HiddenCase {
        const char* library;
        const char* message;  // a part of the SDL driver's one line
    };
    const HiddenCase cases[] = {
        {"libSDL2-2.0.so.0", "pentova: cannot load libSDL2-2.0.so.0: "},
        // libSDL2 itself links it.
        {"libX11.so.6", "libX11.so.6"},
    };
    const std::string empty = (dir_ / "empty.so").string();
    std::ofstream{empty};
    for (const HiddenCase& c : cases) {
        SCOPED_TRACE(c.library);
        const std::string library = InstalledPath(c.library);
        ASSERT_FALSE(library.empty()) << dlerror();
        const std::string script = "mount --bind '" + empty + "' '" + library +
                                   "' 2>/dev/null || exit 77; KIT_EXIT_AFTER_FIRST_FRAME=1 exec '" +
                                   KIT_DEMO + "' 2>&1";
        std::string out;
        const int status =
            ChildProcess::Run({"unshare", "-m", "sh", "-c", script}, &out, kToolTimeoutMs);
        if (status == 77 || (status != 0 && out.find("unshare") != std::string::npos))
            GTEST_SKIP() << "cannot hide a library here (needs root): " << out;
        if (!DriverIs("sdl")) {
            EXPECT_EQ(status, 0) << out;
            EXPECT_EQ(out, "");
            continue;
        }
        EXPECT_EQ(status, 1) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        EXPECT_TRUE(out.starts_with("pentova: cannot load libSDL2-2.0.so.0: ")) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_TRUE(out.ends_with("; install libsdl2-2.0-0\n")) << out;
    }
}

// With every font hidden (a private mount namespace, so root only) the game
// says what is missing in one line and exits, instead of drawing no text.
TEST_F(GameWindowTest, WithoutFontsSaysSoInOneLineAndExits) {
    const fs::path empty = dir_ / "no-fonts";
    fs::create_directories(empty);
    const std::string script = "mount --bind '" + empty.string() +
                               "' /usr/share/fonts 2>/dev/null || exit 77; "
                               "HOME='" +
                               empty.string() + "' XDG_CACHE_HOME='" + empty.string() + "' exec '" +
                               KIT_DEMO + "' 2>&1";
    std::string out;
    const int status =
        ChildProcess::Run({"unshare", "-m", "sh", "-c", script}, &out, kToolTimeoutMs);
    if (status == 77 || (status != 1 && out.find("unshare") != std::string::npos))
        GTEST_SKIP() << "cannot hide the fonts here (needs root): " << out;
    EXPECT_EQ(status, 1) << out;
    EXPECT_EQ(out,
              "pentova: no usable font: could not open DejaVu Sans (install fonts-dejavu-core)\n");
}

TEST_F(GameWindowTest, DamagedResourcesSayWhatToDoInOneLine) {
    const std::string copy = (dir_ / "pentova").string();
    const std::string garbage = (dir_ / "garbage").string();
    fs::copy_file(KIT_DEMO, copy);
    std::ofstream(garbage) << "these bytes are no resource section at all";
    std::string out;
    ASSERT_EQ(ChildProcess::Run({"objcopy", "--update-section", ".rsrc=" + garbage, copy}, &out,
                                kToolTimeoutMs),
              0);
    const int status =
        ChildProcess::Run({"sh", "-c", "exec '" + copy + "' 2>&1"}, &out, kToolTimeoutMs);
    EXPECT_EQ(status, 1) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("pentova: its resources are damaged (" + copy), std::string::npos) << out;
    EXPECT_NE(out.find("reinstall it"), std::string::npos) << out;
}

}  // namespace
}  // namespace pentova::testing
