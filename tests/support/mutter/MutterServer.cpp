#include "MutterServer.h"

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
constexpr mode_t kPrivate = 0700;

bool OnPath(const std::string& tool) {
    std::string out;
    return ChildProcess::Run({"sh", "-c", "command -v " + tool}, &out, kTimeoutMs) == 0;
}

std::string ReadLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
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
    std::string dir = (fs::temp_directory_path() / "pentova-mutter-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr || chmod(dir.c_str(), kPrivate) != 0) {
        *error = "cannot make a runtime directory for mutter";
        return false;
    }
    runtime_dir_ = dir;
    // The shell says where the bus is and becomes mutter, so its pid is mutter's.
    const std::string script = "echo \"$DBUS_SESSION_BUS_ADDRESS\" > '" + runtime_dir_ +
                               "/bus'; echo $$ > '" + runtime_dir_ +
                               "/pid'; exec mutter --headless --virtual-monitor 1024x768 "
                               "--wayland --no-x11 --wayland-display=" +
                               kSocket;
    session_ = std::make_unique<ChildProcess>();
    const ChildProcess::Env env{{"XDG_RUNTIME_DIR=" + runtime_dir_, "HOME=" + runtime_dir_},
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
        *error = "mutter did not come up: " + session_->Err();
        return false;
    }
    mutter_ = static_cast<pid_t>(std::stol("0" + ReadLine(runtime_dir_ + "/pid")));
    const std::string fifo = runtime_dir_ + "/keys";
    if (mkfifo(fifo.c_str(), kPrivate) != 0) {
        *error = "cannot make the keys' pipe";
        return false;
    }
    keys_ = std::make_unique<ChildProcess>();
    const ChildProcess::Env keys_env{
        {"DBUS_SESSION_BUS_ADDRESS=" + ReadLine(runtime_dir_ + "/bus")}, {}};
    if (!keys_->Start({keys_helper, fifo}, keys_env) || !keys_->WaitForLine("ready", kTimeoutMs)) {
        *error = "mutter's RemoteDesktop session did not start: " + keys_->Err();
        return false;
    }
    fifo_ = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    if (fifo_ < 0) {
        *error = "cannot open the keys' pipe";
        return false;
    }
    return true;
}

ChildProcess::Env MutterServer::ClientEnv() const {
    return {{std::string("WAYLAND_DISPLAY=") + kSocket, "XDG_RUNTIME_DIR=" + runtime_dir_,
             "KIT_DRIVER=wayland"},
            {"DISPLAY", "SDL_VIDEODRIVER"}};
}

bool MutterServer::Key(const std::string& line) {
    const std::string text = line + "\n";
    if (fifo_ < 0 || write(fifo_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return false;
    return keys_->WaitForLines("sent " + line, ++sent_[line], kTimeoutMs);
}

MutterServer::~MutterServer() {
    if (fifo_ >= 0) close(fifo_);  // the helper ends its session and exits
    if (keys_) {
        int status = 0;
        keys_->WaitForExit(kTimeoutMs, &status);
    }
    if (mutter_ > 0) kill(mutter_, SIGTERM);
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
