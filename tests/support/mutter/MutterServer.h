#ifndef PENTOVA_TESTS_SUPPORT_MUTTER_MUTTERSERVER_H
#define PENTOVA_TESTS_SUPPORT_MUTTER_MUTTERSERVER_H

#include <string>

#include "tests/support/compositor/CompositorSession.h"

namespace pentova::testing {

// A private GNOME mutter for one test: headless with one 1024 x 768 virtual
// monitor, Wayland only, on a session bus of its own (dbus-run-session), in
// a runtime directory of its own. Keys go in through its RemoteDesktop
// interface (the mutter_keys helper), which holds one keyboard on the seat
// from Start on.
class MutterServer {
public:
    // mutter and dbus-run-session on PATH and the helper built; else why not.
    static bool Installed(const char* keys_helper, std::string* missing);

    MutterServer() = default;
    MutterServer(const MutterServer&) = delete;
    MutterServer& operator=(const MutterServer&) = delete;

    bool Start(const char* keys_helper, std::string* error);
    // Or nested: its output a window on the X display in DISPLAY (a test's
    // Xvfb), where it can be looked at and typed into as a player would.
    bool StartNested(std::string* error);
    const std::string& OutputWindow() const { return output_window_; }
    ChildProcess::Env ClientEnv() const;
    // Sends one line to the helper ("Return", "+Alt_L", "-Alt_L") and waits
    // until it has been sent.
    bool Key(const std::string& line);

private:
    CompositorSession session_;  // dbus-run-session, with mutter under it
    std::string output_window_;  // nested only
};

}  // namespace pentova::testing

#endif
