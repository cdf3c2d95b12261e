#include "KWinServer.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace pentova::testing {

namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutMs = CompositorSession::kTimeoutMs;
constexpr useconds_t kPollUs = 20000;
constexpr const char* kInstalled = "/usr/bin/kwin_wayland";
constexpr const char* kCloseScript = "workspace.activeClient.closeWindow();\n";
constexpr const char* kMinimiseScript = "workspace.activeClient.minimized = true;\n";

}  // namespace

bool KWinServer::Installed(const char* keys_helper, std::string* missing) {
    std::string out;
    if (access(kInstalled, X_OK) != 0 ||
        ChildProcess::Run({"sh", "-c", "command -v dbus-run-session && command -v gdbus"}, &out,
                          kTimeoutMs) != 0) {
        *missing = "kwin is not installed (apt-get install kwin-wayland dbus libglib2.0-bin)";
        return false;
    }
    if (keys_helper != nullptr && access(keys_helper, X_OK) != 0) {
        *missing =
            "kwin_keys was not built (apt-get install plasma-wayland-protocols, then "
            "reconfigure)";
        return false;
    }
    return true;
}

bool KWinServer::CopyBinary(std::string* error, std::string* copy) {
    if (!session_.MakeRuntimeDir("kwin", error)) return false;
    *copy = session_.RuntimeDir() + "/kwin_wayland";
    std::error_code failed;
    fs::copy_file(kInstalled, *copy, failed);
    if (failed) {
        *error = "cannot copy kwin_wayland: " + failed.message();
        return false;
    }
    return true;
}

bool KWinServer::StartWindowed(int width, int height, const std::string& scale,
                               std::string* error) {
    const char* display = std::getenv("DISPLAY");
    std::string copy;
    if (display == nullptr || !CopyBinary(error, &copy)) return false;
    // QPainter draws a buffer of the output's own scale unfiltered, as the
    // output window's pixels.
    if (!session_.Launch("kwin",
                         "'" + copy + "' --x11-display '" + display +
                             "' --no-lockscreen --no-global-shortcuts --width " +
                             std::to_string(width) + " --height " + std::to_string(height) +
                             " --scale " + scale + " --socket " + CompositorSession::kSocket,
                         {"KWIN_COMPOSE=Q", std::string("DISPLAY=") + display}, error))
        return false;
    // Its window has only _NET_WM_NAME, which xdotool's search does not read.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        std::string tree;
        ChildProcess::Run({"xwininfo", "-root", "-children"}, &tree, kTimeoutMs);
        std::smatch found;
        static const std::regex kOutput(R"((0x[0-9a-f]+) "KDE Wayland Compositor)");
        if (std::regex_search(tree, found, kOutput)) {
            output_window_ = found[1];
            return true;
        }
        usleep(kPollUs);
    }
    *error = "kwin's output window never showed";
    return false;
}

bool KWinServer::Start(const char* keys_helper, std::string* error) {
    std::string copy;
    if (!CopyBinary(error, &copy)) return false;
    // kwin offers fake input only to the tools its desktop files name; a
    // test's own is let in by kwin's switch for tests.
    return session_.Launch("kwin",
                           "'" + copy +
                               "' --virtual --no-lockscreen --no-global-shortcuts --width 1024 "
                               "--height 768 --socket " +
                               CompositorSession::kSocket,
                           {"KWIN_WAYLAND_NO_PERMISSION_CHECKS=1"}, error) &&
           session_.StartKeys(keys_helper, ClientEnv(), "kwin's fake input", error);
}

ChildProcess::Env KWinServer::ClientEnv() const { return session_.ClientEnv(); }

bool KWinServer::Key(const std::string& name) { return session_.Key(name); }

bool KWinServer::CloseActiveWindow() { return RunScript(kCloseScript); }

bool KWinServer::MinimiseActiveWindow() { return RunScript(kMinimiseScript); }

bool KWinServer::MoveActiveWindow(int x, int y) {
    return RunScript(
        "const c = workspace.activeClient; const g = c.frameGeometry; c.frameGeometry = {x: " +
        std::to_string(x) + ", y: " + std::to_string(y) + ", width: g.width, height: g.height};\n");
}

bool KWinServer::Activate(const std::string& caption) {
    return RunScript("for (const c of workspace.clientList()) if (c.caption == '" + caption +
                     "') workspace.activeClient = c;\n");
}

bool KWinServer::RunScript(const std::string& script) {
    const std::string path = session_.RuntimeDir() + "/script" + std::to_string(++scripts_) + ".js";
    std::ofstream(path) << script;
    const std::string bus = "DBUS_SESSION_BUS_ADDRESS=" + session_.Bus();
    const std::string gdbus = "env " + bus + " gdbus call --session --dest org.kde.KWin";
    std::string out;
    // Loaded scripts run when kwin's scripting is started again.
    return ChildProcess::Run({"sh", "-c",
                              gdbus +
                                  " --object-path /Scripting --method "
                                  "org.kde.kwin.Scripting.loadScript '" +
                                  path + "' script" + std::to_string(scripts_) + " && " + gdbus +
                                  " --object-path /Scripting --method "
                                  "org.kde.kwin.Scripting.start"},
                             &out, kTimeoutMs) == 0;
}

}  // namespace pentova::testing
