#ifndef PENTOVA_TESTS_PLATFORM_SDL_SDLWINDOWFIXTURE_H
#define PENTOVA_TESTS_PLATFORM_SDL_SDLWINDOWFIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "tests/support/xvfb/XvfbServer.h"

namespace pentova::testing {

// Whether the window tests run on the given display driver (KIT_DRIVER).
bool DriverIs(const char* name);

constexpr int kToolTimeoutMs = 30000;  // hang guards, generous for sanitizer builds
constexpr int kExitTimeoutMs = 30000;
// An idle program is watched this long for wakeups, once it has slept
// through kIdleQuietMs: a poll every half second would show four.
constexpr int kIdleQuietMs = 300, kIdlePeriodMs = 2000;
// ThreadSanitizer's runtime keeps a thread of its own that wakes on a timer.
#if defined(__SANITIZE_THREAD__)
constexpr bool kRuntimeWakesItself = true;
#else
constexpr bool kRuntimeWakesItself = false;
#endif
// The demo's default button, in window coordinates.
constexpr int kButtonLeft = 20, kButtonTop = 20, kButtonRight = 120, kButtonBottom = 50;
constexpr int kButtonX = (kButtonLeft + kButtonRight) / 2;
constexpr int kButtonY = (kButtonTop + kButtonBottom) / 2;

struct Geometry {
    int x = -1, y = -1, width = -1, height = -1;
    friend bool operator==(const Geometry&, const Geometry&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Geometry& g) {
        return out << g.width << "x" << g.height << "+" << g.x << "+" << g.y;
    }
};

struct Rgb {
    int r = -1, g = -1, b = -1;
    friend bool operator==(const Rgb&, const Rgb&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
        return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

// How many lines of text are exactly line.
int CountLines(const std::string& text, const std::string& line);

// Changes the display's keyboard map, as xmodmap would: the key that types
// the keysym named from types the one named to. Its key code, or 0.
int RemapKey(const char* from, const char* to);

// The program Launch() starts: each test program that launches one names it.
const char* ProgramUnderTest();

// Each test gets a private Xvfb and runs the kit window demo on it, looking
// at it from outside with the X tools a desktop user's session would have.
class SdlWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Starts the demo (ending any earlier one) and returns its window's X id.
    std::string Launch(std::vector<std::string> args = {});
    // The X id of the demo's visible window with this title (empty: any),
    // waiting for it.
    std::string FindWindow(const std::string& title);
    // Runs a tool that must succeed; its standard output.
    static std::string Tool(const std::vector<std::string>& argv);
    static Geometry GeometryOf(const std::string& window);
    // Screen coordinates of a point in the window's content.
    static std::vector<std::string> At(const std::string& window, int x, int y);
    static void Click(const std::string& window, int x, int y);
    // What the X server shows at a point of the window's content.
    static Rgb PixelAt(const std::string& window, int x, int y);
    // Waits until the point shows the colour; the colour last seen.
    static Rgb WaitForPixel(const std::string& window, int x, int y, Rgb expected);
    // The window manager's close button, then the exit status 0 the program owes it.
    // Through the running window manager (_NET_CLOSE_WINDOW) when there is one.
    void CloseAndExpectStatusZero(const std::string& window);

    // Sets the root window's RESOURCE_MANAGER, as xrdb does ("Xft.dpi:\t192\n").
    void SetXResources(const std::string& resources);

    const char* screen_ = XvfbServer::kDefaultScreen;  // a fixture may ask for a larger one
    // Runs openbox, as Debian ships it, on the test's display; false (and a
    // skip) when it is not installed.
    bool StartOpenbox();
    // The window that has the input focus, waiting up to the tool timeout for
    // it to be expected; the one last seen.
    static std::string WaitForFocus(const std::string& expected);
    // Where the window's top-level (its frame under a reparenting window
    // manager) is in the stacking order: higher is nearer the viewer.
    static int StackPosition(const std::string& window);
    // The X property as xprop prints it.
    static std::string Property(const std::string& window, const char* name);
    // WM_CLASS as xprop prints it for a program whose instance and class are name.
    static std::string WmClassOf(const std::string& name);
    // The StartupWMClass of a desktop entry; empty when it has none.
    static std::string StartupWmClass(const std::string& desktop_file);

    XvfbServer xvfb_;
    std::unique_ptr<ChildProcess> window_manager_;
    std::unique_ptr<ChildProcess> demo_;

private:
    // Held open: with no client left the server resets and drops the resources.
    std::shared_ptr<void> resource_holder_;
};

}  // namespace pentova::testing

#endif
