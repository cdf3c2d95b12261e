#ifndef PENTOVA_TESTS_SUPPORT_SWAY_SWAYSERVER_H
#define PENTOVA_TESTS_SUPPORT_SWAY_SWAYSERVER_H

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/server/sdl/ChildProcess.h"

namespace pentova::testing {

// A private sway for one test: wlroots' headless back end with the pixman
// renderer and one 1024 x 768 output, in a runtime directory of its own.
// sway refuses to run as root, so under root (as in CI) it runs as nobody.
// Looked at with grim, typed at with wtype (a virtual keyboard), ruled
// through its IPC socket with swaymsg.
class SwayServer {
public:
    // sway, swaymsg, grim and wtype on PATH; else why not, for a skip.
    static bool Installed(std::string* missing);

    SwayServer() = default;
    ~SwayServer();
    SwayServer(const SwayServer&) = delete;
    SwayServer& operator=(const SwayServer&) = delete;

    bool Start(std::string* error);
    // What a client needs to reach this sway alone (no DISPLAY).
    ChildProcess::Env ClientEnv() const;
    // Runs swaymsg with the arguments; its standard output ("" on failure).
    std::string Message(const std::vector<std::string>& args) const;
    // The output as a PNG at path, through grim.
    bool Shot(const std::string& path) const;
    // Types one key (an XKB keysym name) through wtype.
    bool Key(const std::string& keysym) const;

private:
    int RunTool(std::vector<std::string> argv, std::string* out) const;
    bool HoldKeyboard(std::string* error);

    std::string runtime_dir_;
    std::string ipc_socket_;
    std::unique_ptr<ChildProcess> sway_;
    // A virtual keyboard kept on the seat, so clients have one from the start:
    // wtype's own comes and goes with each key, and a client binding it only
    // then would miss the press.
    std::unique_ptr<ChildProcess> keyboard_;
};

}  // namespace pentova::testing

#endif
