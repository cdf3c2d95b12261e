#ifndef PENTOVA_TESTS_SUPPORT_COMPOSITOR_COMPOSITORSESSION_H
#define PENTOVA_TESTS_SUPPORT_COMPOSITOR_COMPOSITORSESSION_H

#include <sys/types.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/server/sdl/ChildProcess.h"

namespace pentova::testing {

// A compositor for one test on a session bus of its own (dbus-run-session),
// in a runtime directory of its own, and a helper that types into it: each
// line written to its pipe is sent, and the helper answers "sent LINE".
class CompositorSession {
public:
    static constexpr int kTimeoutMs = 30000;
    static constexpr const char* kSocket = "wayland-pentova-test";

    CompositorSession() = default;
    ~CompositorSession();
    CompositorSession(const CompositorSession&) = delete;
    CompositorSession& operator=(const CompositorSession&) = delete;

    // A private directory named after the compositor ("kwin").
    bool MakeRuntimeDir(const std::string& name, std::string* error);
    const std::string& RuntimeDir() const { return runtime_dir_; }
    // Runs the shell command `exec` (which execs the compositor on kSocket)
    // under dbus-run-session and waits for its socket.
    bool Launch(const std::string& name, const std::string& exec,
                const std::vector<std::string>& extra_env, std::string* error);
    std::string Bus() const;  // the session bus's address
    // Starts the typist on a new pipe; `what` names it in the error.
    bool StartKeys(const char* helper, const ChildProcess::Env& env, const std::string& what,
                   std::string* error);
    // Sends one line to the typist and waits until it has been sent.
    bool Key(const std::string& line);
    ChildProcess::Env ClientEnv() const;

private:
    std::string runtime_dir_;
    std::unique_ptr<ChildProcess> session_;  // dbus-run-session, with the compositor under it
    pid_t compositor_ = -1;
    std::unique_ptr<ChildProcess> keys_;
    int fifo_ = -1;
    std::map<std::string, int> sent_;  // lines sent so far, by line
};

// A client's environment on the compositor at `socket`. What SDL loads for
// Wayland (libdecor's plugin, Mesa's EGL driver) leaks at exit from libraries
// already unloaded, which no suppression can name, so leaks are checked only
// under the Wayland driver (and the same program's on X11).
ChildProcess::Env WaylandClientEnv(const std::string& socket, const std::string& runtime_dir);

}  // namespace pentova::testing

#endif
