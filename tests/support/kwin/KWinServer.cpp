#include "KWinServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace pentova::testing {

namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutMs = 30000;
constexpr useconds_t kPollUs = 20000;
constexpr const char* kSocket = "wayland-pentova-test";
constexpr const char* kInstalled = "/usr/bin/kwin_wayland";
constexpr mode_t kPrivate = 0700;
constexpr const char* kCloseScript = "workspace.activeClient.closeWindow();\n";

std::string ReadLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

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
    std::string dir = (fs::temp_directory_path() / "pentova-kwin-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr || chmod(dir.c_str(), kPrivate) != 0) {
        *error = "cannot make a runtime directory for kwin";
        return false;
    }
    runtime_dir_ = dir;
    const std::string copy = runtime_dir_ + "/kwin_wayland";
    std::error_code failed;
    fs::copy_file(kInstalled, copy, failed);
    if (failed) {
        *error = "cannot copy kwin_wayland: " + failed.message();
        return false;
    }
    // The shell says where the bus is and becomes kwin, so its pid is kwin's.
    const std::string script = "echo \"$DBUS_SESSION_BUS_ADDRESS\" > '" + runtime_dir_ +
                               "/bus'; echo $$ > '" + runtime_dir_ + "/pid'; exec '" + copy +
                               "' --virtual --no-lockscreen --no-global-shortcuts --width 1024 "
                               "--height 768 --socket " +
                               kSocket;
    session_ = std::make_unique<ChildProcess>();
    // kwin offers fake input only to the tools its desktop files name; a
    // test's own is let in by kwin's switch for tests.
    const ChildProcess::Env env{{"XDG_RUNTIME_DIR=" + runtime_dir_, "HOME=" + runtime_dir_,
                                 "KWIN_WAYLAND_NO_PERMISSION_CHECKS=1"},
                                {"WAYLAND_DISPLAY", "DISPLAY", "DBUS_SESSION_BUS_ADDRESS"}};
    if (!session_->Start({"dbus-run-session", "--", "sh", "-c", script}, env)) {
        *error = "cannot start dbus-run-session";
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    while (!fs::exists(runtime_dir_ + "/" + kSocket) && std::chrono::steady_clock::now() < deadline)
        usleep(kPollUs);
    if (!fs::exists(runtime_dir_ + "/" + kSocket)) {
        int status = 0;
        session_->WaitForExit(0, &status);
        *error = "kwin did not come up: " + session_->Err();
        return false;
    }
    kwin_ = static_cast<pid_t>(std::stol("0" + ReadLine(runtime_dir_ + "/pid")));
    const std::string fifo = runtime_dir_ + "/keys";
    if (mkfifo(fifo.c_str(), kPrivate) != 0) {
        *error = "cannot make the keys' pipe";
        return false;
    }
    keys_ = std::make_unique<ChildProcess>();
    if (!keys_->Start({keys_helper, fifo}, ClientEnv()) ||
        !keys_->WaitForLine("ready", kTimeoutMs)) {
        *error = "kwin's fake input did not start: " + keys_->Err();
        return false;
    }
    fifo_ = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    if (fifo_ < 0) {
        *error = "cannot open the keys' pipe";
        return false;
    }
    return true;
}

ChildProcess::Env KWinServer::ClientEnv() const {
    return {{std::string("WAYLAND_DISPLAY=") + kSocket, "XDG_RUNTIME_DIR=" + runtime_dir_,
             "KIT_DRIVER=wayland"},
            {"DISPLAY", "SDL_VIDEODRIVER"}};
}

std::string KWinServer::Bus() const { return ReadLine(runtime_dir_ + "/bus"); }

bool KWinServer::Key(const std::string& name) {
    const std::string text = name + "\n";
    if (fifo_ < 0 || write(fifo_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return false;
    return keys_->WaitForLines("sent " + name, ++sent_[name], kTimeoutMs);
}

bool KWinServer::CloseActiveWindow() {
    const std::string path = runtime_dir_ + "/close" + std::to_string(++scripts_) + ".js";
    std::ofstream(path) << kCloseScript;
    const std::string bus = "DBUS_SESSION_BUS_ADDRESS=" + Bus();
    const std::string gdbus = "env " + bus + " gdbus call --session --dest org.kde.KWin";
    std::string out;
    // Loaded scripts run when kwin's scripting is started again.
    return ChildProcess::Run({"sh", "-c",
                              gdbus +
                                  " --object-path /Scripting --method "
                                  "org.kde.kwin.Scripting.loadScript '" +
                                  path + "' close" + std::to_string(scripts_) + " && " + gdbus +
                                  " --object-path /Scripting --method "
                                  "org.kde.kwin.Scripting.start"},
                             &out, kTimeoutMs) == 0;
}

KWinServer::~KWinServer() {
    if (fifo_ >= 0) close(fifo_);
    if (keys_) {
        int status = 0;
        keys_->WaitForExit(kTimeoutMs, &status);
    }
    if (kwin_ > 0) kill(kwin_, SIGTERM);
    if (session_) {
        int status = 0;
        session_->WaitForExit(kTimeoutMs, &status);
    }
    if (!runtime_dir_.empty()) {
        std::error_code ignored;
        fs::remove_all(runtime_dir_, ignored);
    }
}

}  // namespace pentova::testing
