#ifndef PENTOVA_TESTS_SUPPORT_KWIN_KWINSERVER_H
#define PENTOVA_TESTS_SUPPORT_KWIN_KWINSERVER_H

#include <string>

#include "tests/support/compositor/CompositorSession.h"

namespace pentova::testing {

// A private KDE kwin for one test: its virtual back end with one 1024 x 768
// output, on a session bus of its own, in a runtime directory of its own.
// The installed binary carries a file capability a container may refuse, so
// a copy runs. Keys go in through its fake-input protocol (kwin_keys);
// windows are closed through a kwin script, as its close box would.
class KWinServer {
public:
    // Whether kwin, and the typist when one is named, can run.
    static bool Installed(const char* keys_helper, std::string* missing);

    KWinServer() = default;
    KWinServer(const KWinServer&) = delete;
    KWinServer& operator=(const KWinServer&) = delete;

    bool Start(const char* keys_helper, std::string* error);
    // Instead: kwin in a window of the X server at DISPLAY (its X11 back
    // end, QPainter compositing), its output width x height logical pixels
    // at scale ("1.25"), shown in that window pixel for pixel. No typist:
    // the X pointer in the window is kwin's.
    bool StartWindowed(int width, int height, const std::string& scale, std::string* error);
    // The output's X window, once windowed (an id for xdotool and shots).
    const std::string& OutputWindow() const { return output_window_; }
    ChildProcess::Env ClientEnv() const;
    // Sends one key ("Return", "Escape") and waits until it has been sent.
    bool Key(const std::string& name);
    // Asks the active window to close, as its title bar's close box does.
    bool CloseActiveWindow();
    // Minimises the active window, as its title bar's minimise button does.
    bool MinimiseActiveWindow();
    // Moves the active window's top left corner to (x, y) of the output, logical.
    bool MoveActiveWindow(int x, int y);
    // Activates the window with this title, as a task bar does.
    bool Activate(const std::string& caption);

private:
    // Runs a kwin script once (loaded scripts run when scripting starts again).
    bool RunScript(const std::string& script);

    bool CopyBinary(std::string* error, std::string* copy);

    CompositorSession session_;
    int scripts_ = 0;
    std::string output_window_;
};

}  // namespace pentova::testing

#endif
