#include "KWinServer.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace pentova::testing {

namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutMs = CompositorSession::kTimeoutMs;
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
    if (access(keys_helper, X_OK) != 0) {
        *missing =
            "kwin_keys was not built (apt-get install plasma-wayland-protocols, then "
            "reconfigure)";
        return false;
    }
    return true;
}

bool KWinServer::Start(const char* keys_helper, std::string* error) {
    if (!session_.MakeRuntimeDir("kwin", error)) return false;
    const std::string copy = session_.RuntimeDir() + "/kwin_wayland";
    std::error_code failed;
    fs::copy_file(kInstalled, copy, failed);
    if (failed) {
        *error = "cannot copy kwin_wayland: " + failed.message();
        return false;
    }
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
