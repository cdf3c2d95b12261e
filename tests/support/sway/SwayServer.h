#ifndef PENTOVA_TESTS_SUPPORT_SWAY_SWAYSERVER_H
#define PENTOVA_TESTS_SUPPORT_SWAY_SWAYSERVER_H

#include <memory>
#include <string>
#include <vector>

#include "tests/support/compositor/CompositorSession.h"

namespace pentova::testing {

// A private sway for one test: a tiling compositor with its own decorations
// (xdg-decoration), on its headless back end with the pixman renderer, in a
// runtime directory of its own. sway refuses to run as root, so under root
// it runs as nobody; root's clients still reach its sockets. Looked at with
// grim, typed at with wtype (a virtual keyboard).
class SwayServer {
public:
    static bool Installed();  // sway and swaymsg on PATH
    // grim and wtype on PATH as well; else why not, for a skip.
    static bool InputToolsInstalled(std::string* missing);

    SwayServer() = default;
    ~SwayServer();  // ends sway and removes its runtime directory
    SwayServer(const SwayServer&) = delete;
    SwayServer& operator=(const SwayServer&) = delete;

    // Starts it with one output of width x height and waits for its sockets.
    bool Start(int width, int height, std::string* error);
    // What a client needs to reach this sway and nothing else (no DISPLAY).
    ChildProcess::Env ClientEnv() const;
    // swaymsg's answer to a message to this sway ("-t get_tree", a command).
    std::string Message(const std::vector<std::string>& args) const;
    // The output as a PNG at path, through grim.
    bool Shot(const std::string& path) const;
    // Types one key (an XKB keysym name) through wtype.
    bool Key(const std::string& keysym) const;
    // Keeps a virtual keyboard on the seat until sway ends, so that clients
    // have one from the start: wtype's own comes and goes with each key, and
    // a client binding it only then would miss the press.
    bool HoldKeyboard(std::string* error);

private:
    int RunTool(std::vector<std::string> argv, std::string* out) const;

    std::string runtime_dir_;
    std::string ipc_socket_;      // path
    std::string wayland_socket_;  // name, in the runtime directory
    std::unique_ptr<ChildProcess> sway_;
    std::unique_ptr<ChildProcess> keyboard_;
};

}  // namespace pentova::testing

#endif
