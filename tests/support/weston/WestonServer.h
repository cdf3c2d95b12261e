#ifndef PENTOVA_TESTS_SUPPORT_WESTON_WESTONSERVER_H
#define PENTOVA_TESTS_SUPPORT_WESTON_WESTONSERVER_H

#include <memory>
#include <string>

#include "tests/support/compositor/CompositorSession.h"

namespace pentova::testing {

// A private Weston for one test: its X11 back end with the pixman renderer,
// shown as one window on the X display in DISPLAY (a test's Xvfb), with its
// own runtime directory and socket so that tests never share one.
class WestonServer {
public:
    static bool Installed();  // weston on PATH

    WestonServer() = default;
    ~WestonServer();  // ends Weston and removes its runtime directory
    WestonServer(const WestonServer&) = delete;
    WestonServer& operator=(const WestonServer&) = delete;

    struct Options {
        int width = 1024, height = 768;  // the output's, in logical pixels
        int scale = 1;                   // the output window has scale times as many
        std::string shell;               // empty: Weston's desktop shell
        bool headless = false;           // no output window and no seat at all
    };
    // Starts it and waits until its socket is there and its output window is mapped.
    bool Start(const Options& options, std::string* error);
    bool Start(int width, int height, std::string* error, int scale = 1) {
        Options options;
        options.width = width;
        options.height = height;
        options.scale = scale;
        return Start(options, error);
    }
    // Returns once Weston has handled the input the X server has sent it so
    // far (xdotool returns when the X server has): a client's round trip
    // is answered in the same turn of Weston's loop that reads its X events.
    bool Sync() const;
    // Ends Weston, as a compositor that crashes or is quit goes away.
    void Stop();
    // The X window showing Weston's output.
    const std::string& OutputWindow() const { return output_window_; }
    // What a client needs to reach this Weston and nothing else: no DISPLAY,
    // as in a Wayland session without XWayland.
    ChildProcess::Env ClientEnv() const;

private:
    std::string runtime_dir_;
    std::string output_window_;
    std::unique_ptr<ChildProcess> weston_;
};

}  // namespace pentova::testing

#endif
