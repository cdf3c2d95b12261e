#ifndef PENTOVA_TESTS_SUPPORT_XVFB_XVFBSERVER_H
#define PENTOVA_TESTS_SUPPORT_XVFB_XVFBSERVER_H

#include <sys/types.h>

#include <string>

namespace pentova::testing {

// A private Xvfb for one test: the server chooses a free display number
// itself (-displayfd), so tests running in parallel never share one.
class XvfbServer {
public:
    static bool Installed();  // Xvfb on PATH
    static constexpr const char* kDefaultScreen = "1280x1024x24";
    static constexpr const char* k4kScreen = "3840x2160x24";  // room for windows at scale 2 to 4

    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server and waits until it accepts connections; then sets
    // DISPLAY for this process and clears WAYLAND_DISPLAY.
    bool Start(std::string* error, const char* screen = kDefaultScreen);
    const std::string& Display() const { return display_; }
    // Ends the server, as a crash of the desktop's would.
    void Stop();

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace pentova::testing

#endif
