#include "MutterServer.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace pentova::testing {

namespace {

constexpr useconds_t kPollUs = 20000;

bool OnPath(const std::string& tool) {
    std::string out;
    return ChildProcess::Run({"sh", "-c", "command -v " + tool}, &out,
                             CompositorSession::kTimeoutMs) == 0;
}

}  // namespace

bool MutterServer::Installed(const char* keys_helper, std::string* missing) {
    for (const char* tool : {"mutter", "dbus-run-session"}) {
        if (OnPath(tool)) continue;
        *missing = std::string(tool) + " is not installed (apt-get install mutter dbus)";
        return false;
    }
    if (access(keys_helper, X_OK) != 0) {
        *missing = "mutter_keys was not built (apt-get install libglib2.0-dev, then reconfigure)";
        return false;
    }
    return true;
}

bool MutterServer::Start(const char* keys_helper, std::string* error) {
    if (!session_.MakeRuntimeDir("mutter", error) ||
        !session_.Launch("mutter",
                         std::string("mutter --headless --virtual-monitor 1024x768 --wayland "
                                     "--no-x11 --wayland-display=") +
                             CompositorSession::kSocket,
                         {}, error))
        return false;
    // The helper talks to mutter over D-Bus and not as a Wayland client, so it is given the bus
    // address, which is known only after Launch, in place of ClientEnv.
    const ChildProcess::Env keys_env{{"DBUS_SESSION_BUS_ADDRESS=" + session_.Bus()}, {}};
    return session_.StartKeys(keys_helper, keys_env, "mutter's RemoteDesktop session", error);
}

bool MutterServer::StartNested(std::string* error) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || !session_.MakeRuntimeDir("mutter", error) ||
        !session_.Launch("mutter",
                         std::string("env DISPLAY=") + display +
                             " mutter --nested --wayland --no-x11 --wayland-display=" +
                             CompositorSession::kSocket,
                         {}, error))
        return false;
    // It names its window by _NET_WM_NAME alone, which xdotool does not search.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(CompositorSession::kTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        std::string out;
        ChildProcess::Run(
            {"sh", "-c", "xwininfo -root -tree | awk '/ \"mutter\": / { print $1; exit }'"}, &out,
            CompositorSession::kTimeoutMs);
        if (!out.empty()) {
            output_window_ = out.substr(0, out.find('\n'));
            return true;
        }
        usleep(kPollUs);
    }
    *error = "mutter's nested output window never showed";
    return false;
}

ChildProcess::Env MutterServer::ClientEnv() const { return session_.ClientEnv(); }

bool MutterServer::Key(const std::string& line) { return session_.Key(line); }

}  // namespace pentova::testing
