/*
 * Drives a demo program on a private X server and observes it from outside. SetUp starts the
 * server, Launch starts the program and returns its window id as text, and the other helpers take
 * that id to query, click or close the window. Some run command line tools through ChildProcess,
 * others open a short Xlib connection of their own. What happens asynchronously is polled until a
 * deadline, and CloseAndExpectStatusZero ends the program started by Launch.
 */
#include "SdlWindowFixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>

namespace pentova::testing {

namespace {

// The pause between two tries in the polling loops here, not just those for pixels.
constexpr useconds_t kPixelPollUs = 20000;
constexpr int kChannelBits = 8;
constexpr int kStringFormat = 8;  // a property of bytes

// Scales one colour channel to 0..255, whatever its width. For mask 0xF800 and pixel 0x8410 the
// shift is 11, the channel is 16 of 31, and 16 * 255 / 31 gives 131. The early return for an empty
// mask matters, as the loop would find no set bit to stop at.
int Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * ((1 << kChannelBits) - 1) / max);
}

// The first whole number after label, so "Width: 383" gives 383. The label is used as a regular
// expression. A result of -1 can mean that nothing matched or that the number is -1.
int Field(const std::string& text, const std::string& label) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(label + R"(\s*(-?\d+))"))) return -1;
    return std::stoi(m[1]);
}

// Whether the window manager reparents a newly mapped window before the
// deadline. One mapped while it is still starting may be left alone for
// good, so each try is a new window.
bool ManagerFramesNewWindows(std::chrono::steady_clock::time_point deadline) {
    constexpr auto kTry = std::chrono::milliseconds(500);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    const Window root = DefaultRootWindow(display);
    bool framed = false;
    while (!framed && std::chrono::steady_clock::now() < deadline) {
        const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
        XMapWindow(display, probe);
        // Xlib buffers requests; without this the server might not see the probe before the
        // polling starts.
        XSync(display, False);
        // A try never runs past the overall deadline, even when less than 500 ms remain.
        const auto give_up = std::min(deadline, std::chrono::steady_clock::now() + kTry);
        while (!framed && std::chrono::steady_clock::now() < give_up) {
            Window root_return = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (XQueryTree(display, probe, &root_return, &parent, &children, &count) != 0) {
                // The probe was created as a child of the root, so another parent means that the
                // manager has put it into a frame.
                framed = parent != root;
                if (children != nullptr) XFree(children);
            }
            if (!framed) usleep(kPixelPollUs);
        }
        XDestroyWindow(display, probe);
        XSync(display, False);
    }
    XCloseDisplay(display);
    return framed;
}

// Whether an EWMH window manager names its check window on the root.
bool ManagerRuns() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    // A missing property also returns Success, with a count of 0, so the count decides.
    const bool found =
        XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                           AnyPropertyType, &type, &format, &count, &left, &data) == Success &&
        count == 1;
    if (data != nullptr) XFree(data);
    XCloseDisplay(display);
    return found;
}

}  // namespace

// An unset KIT_DRIVER matches no name.
bool DriverIs(const char* name) {
    const char* driver = std::getenv("KIT_DRIVER");
    return driver != nullptr && std::strcmp(driver, name) == 0;
}

// Counts whole lines that equal line and end in a newline: in "a\na\nb" there are two of "a" and
// none of "b".
int CountLines(const std::string& text, const std::string& line) {
    int count = 0;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        if (text.compare(start, end - start, line) == 0) ++count;
    }
    return count;
}

// Gives the key that types from the keysym to as its only one, and returns its keycode. On 0, for
// no display or no such key, nothing was changed.
int RemapKey(const char* from, const char* to) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 0;
    const KeyCode key = XKeysymToKeycode(display, XStringToKeysym(from));
    KeySym sym = XStringToKeysym(to);
    if (key != 0) XChangeKeyboardMapping(display, key, 1, &sym, 1);
    XSync(display, False);
    XCloseDisplay(display);
    return key;
}

// A missing Xvfb skips the test, but one that does not start fails it. screen_ is read here, so a
// derived fixture has to set it earlier, for example in its constructor.
void SdlWindowFixture::SetUp() {
    if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb)";
    std::string error;
    ASSERT_TRUE(xvfb_.Start(&error, screen_)) << error;
}

// Replaces the program of an earlier call, which is killed if it still runs. The result is empty
// when no window was found.
std::string SdlWindowFixture::Launch(std::vector<std::string> args) {
    args.insert(args.begin(), ProgramUnderTest());
    demo_ = std::make_unique<ChildProcess>();
    EXPECT_TRUE(demo_->Start(args));
    return FindWindow({});
}

std::string SdlWindowFixture::FindWindow(const std::string& title) {
    // By process, as titles need not be ASCII; the name picks one of its windows.
    std::vector<std::string> search = {"xdotool",       "search", "--sync",
                                       "--onlyvisible", "--pid",  std::to_string(demo_->Pid())};
    // The anchors demand the whole title, so "Open" does not find "Open file"; --all makes process
    // and name both count.
    if (!title.empty()) search.insert(search.end(), {"--all", "--name", "^" + title + "$"});
    // xdotool ends on the X error of a window that vanished while it looked
    // (one the program made and dropped at start); such a search is repeated.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kToolTimeoutMs);
    std::string out;
    int status = ChildProcess::Run(search, &out, kToolTimeoutMs);
    // Only status 1 is tried again; a search that timed out gives -1 and ends the loop. A search
    // begun just before the deadline still has its full timeout, so the wait can take almost twice
    // kToolTimeoutMs.
    while (status == 1 && std::chrono::steady_clock::now() < deadline) {
        usleep(kPixelPollUs);
        status = ChildProcess::Run(search, &out, kToolTimeoutMs);
    }
    EXPECT_EQ(status, 0) << "no window " << title << " of the demo; it said: " << demo_->Err();
    // Several windows may match, one id to a line; the first is taken.
    return out.substr(0, out.find('\n'));
}

// A failing tool is recorded as a test failure but does not stop the test, so callers go on with
// whatever output there is.
std::string SdlWindowFixture::Tool(const std::vector<std::string>& argv) {
    std::string out;
    EXPECT_EQ(ChildProcess::Run(argv, &out, kToolTimeoutMs), 0)
        << argv[0] << (argv.size() > 1 ? " " + argv[1] : "");
    return out;
}

Geometry SdlWindowFixture::GeometryOf(const std::string& window) {
    const std::string info = Tool({"xwininfo", "-id", window});
    return {Field(info, "Absolute upper-left X:"), Field(info, "Absolute upper-left Y:"),
            Field(info, "Width:"), Field(info, "Height:")};
}

// Turns a point in the window into screen coordinates: 150,150 in a window at 200,200 becomes
// "350" and "350". The position is read anew on each call, so a window that has moved is still
// hit.
std::vector<std::string> SdlWindowFixture::At(const std::string& window, int x, int y) {
    const Geometry g = GeometryOf(window);
    return {std::to_string(g.x + x), std::to_string(g.y + y)};
}

void SdlWindowFixture::Click(const std::string& window, int x, int y) {
    const auto p = At(window, x, y);
    Tool({"xdotool", "mousemove", p[0], p[1], "click", "1"});
}

// The point has to lie inside the mapped window, as XGetImage requires. Without a display or an
// image the result is a default Rgb.
Rgb SdlWindowFixture::PixelAt(const std::string& window, int x, int y) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return {};
    Rgb rgb;
    // Base 0 accepts the id in decimal as well as in hexadecimal with 0x.
    XImage* image = XGetImage(display, std::strtoul(window.c_str(), nullptr, 0), x, y, 1, 1,
                              AllPlanes, ZPixmap);
    if (image != nullptr) {
        const unsigned long pixel = XGetPixel(image, 0, 0);
        rgb = {Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
               Channel(pixel, image->blue_mask)};
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return rgb;
}

// Returns the last colour seen, even after a timeout, so that the caller's comparison can show
// what was there instead.
Rgb SdlWindowFixture::WaitForPixel(const std::string& window, int x, int y, Rgb expected) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kToolTimeoutMs);
    Rgb seen = PixelAt(window, x, y);
    while (!(seen == expected) && std::chrono::steady_clock::now() < deadline) {
        usleep(kPixelPollUs);
        seen = PixelAt(window, x, y);
    }
    return seen;
}

void SdlWindowFixture::SetXResources(const std::string& resources) {
    // The connection is kept for later calls and for the property's sake: the server resets when
    // its last client leaves, and root properties go with it.
    if (!resource_holder_) {
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "cannot open the Xvfb display";
        resource_holder_.reset(display, [](void* d) { XCloseDisplay(static_cast<Display*>(d)); });
    }
    auto* display = static_cast<Display*>(resource_holder_.get());
    // Replaces the whole resource text; nothing from an earlier call is merged in.
    XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING,
                    kStringFormat, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(display, False);
}

// Returns false without a test failure when openbox is not installed, and with one when it was
// started but did not take over. Both waits share one deadline.
bool SdlWindowFixture::StartOpenbox() {
    std::string out;
    if (ChildProcess::Run({"sh", "-c", "command -v openbox"}, &out, kToolTimeoutMs) != 0) {
        return false;
    }
    // Being set, this also makes CloseAndExpectStatusZero pass --manager.
    window_manager_ = std::make_unique<ChildProcess>();
    // No session manager; its default configuration, as a new user has it.
    EXPECT_TRUE(window_manager_->Start({"openbox", "--sm-disable"}));
    // It names its check window before it handles requests to map windows,
    // so the test waits until it has framed a window of its own as well.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kToolTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline && !ManagerRuns()) usleep(kPixelPollUs);
    if (ManagerFramesNewWindows(deadline)) return true;
    int status = 0;
    // A timeout of 0 only asks whether it has already ended; if so, its remaining output is
    // collected for the message below.
    const bool ended = window_manager_->WaitForExit(0, &status);
    ADD_FAILURE() << "openbox did not take over the display"
                  << (ended ? " and ended with wait status " + std::to_string(status) : "")
                  << "; it said: " << window_manager_->Out() << window_manager_->Err();
    return false;
}

std::string SdlWindowFixture::WaitForFocus(const std::string& expected) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kToolTimeoutMs);
    std::string focused;
    do {
        std::string out;
        // The status is not checked: a failed query gives no matching id and is simply repeated.
        ChildProcess::Run({"xdotool", "getwindowfocus"}, &out, kToolTimeoutMs);
        focused = out.substr(0, out.find('\n'));
        if (focused == expected) break;
        usleep(kPixelPollUs);
    } while (std::chrono::steady_clock::now() < deadline);
    return focused;
}

// The place among the root's children, which the server lists from bottom to top, so a higher
// number is nearer the front. Returns -1 without a display or when the window is not found.
int SdlWindowFixture::StackPosition(const std::string& window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return -1;
    const Window root = DefaultRootWindow(display);
    Window top = std::strtoul(window.c_str(), nullptr, 0);
    Window parent = 0, ignored = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Up to the root's child that holds it.
    while (XQueryTree(display, top, &ignored, &parent, &children, &count) != 0) {
        if (children != nullptr) XFree(children);
        children = nullptr;
        // Under a window manager the window sits inside a frame, and it is the frame that is
        // stacked, so top climbs until its parent is the root. A parent of 0 means that the root
        // itself was given.
        if (parent == root || parent == 0) break;
        top = parent;
    }
    int position = -1;
    if (XQueryTree(display, root, &ignored, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count; ++i) {
            if (children[i] == top) position = static_cast<int>(i);
        }
        if (children != nullptr) XFree(children);
    }
    XCloseDisplay(display);
    return position;
}

std::string SdlWindowFixture::Property(const std::string& window, const char* name) {
    return Tool({"xprop", "-id", window, name});
}

// The text Property returns for WM_CLASS when instance and class are both name, with xprop's
// newline included so that the two can be compared directly.
std::string SdlWindowFixture::WmClassOf(const std::string& name) {
    return "WM_CLASS(STRING) = \"" + name + "\", \"" + name + "\"\n";
}

// The value of the first such line: "StartupWMClass=demo" gives "demo". An unreadable file and a
// missing key both give an empty string.
std::string SdlWindowFixture::StartupWmClass(const std::string& desktop_file) {
    std::ifstream in(desktop_file);
    const std::string key = "StartupWMClass=";
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(key)) return line.substr(key.size());
    }
    return std::string();
}

void SdlWindowFixture::CloseAndExpectStatusZero(const std::string& window) {
    Tool(window_manager_ ? std::vector<std::string>{WM_DELETE, "--manager", window}
                         : std::vector<std::string>{WM_DELETE, window});
    int status = 0;
    // A failed assertion leaves only this method, not the test that called it. The exit status is
    // read only when the program ended in time.
    ASSERT_TRUE(demo_->WaitForExit(kExitTimeoutMs, &status)) << "still running after close";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "wait status " << status << "; stderr: " << demo_->Err();
}

}  // namespace pentova::testing
