#include "SwayServer.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace pentova::testing {

namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutMs = 30000;
constexpr useconds_t kPollUs = 20000;
constexpr const char* kSocket = "wayland-1";  // the first socket sway takes in an empty directory
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr const char* kConfig = "output HEADLESS-1 resolution 1024x768\n";
constexpr const char* kHoldMs = "3600000";  // longer than any test

bool OnPath(const std::string& tool) {
    std::string out;
    return ChildProcess::Run({"sh", "-c", "command -v " + tool}, &out, kTimeoutMs) == 0;
}

}  // namespace

bool SwayServer::Installed(std::string* missing) {
    for (const char* tool : {"sway", "swaymsg", "grim", "wtype"}) {
        if (OnPath(tool)) continue;
        *missing = std::string(tool) + " is not installed (apt-get install sway grim wtype)";
        return false;
    }
    return true;
}

bool SwayServer::Start(std::string* error) {
    std::string dir = (fs::temp_directory_path() / "pentova-sway-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        *error = "cannot make a runtime directory for sway";
        return false;
    }
    runtime_dir_ = dir;
    std::ofstream(runtime_dir_ + "/config") << kConfig;
    std::vector<std::string> argv = {"sway", "-c", runtime_dir_ + "/config"};
    if (geteuid() == 0) {
        if (chown(runtime_dir_.c_str(), kNobody, kNogroup) != 0 ||
            chown((runtime_dir_ + "/config").c_str(), kNobody, kNogroup) != 0) {
            *error = "cannot hand sway's runtime directory to nobody";
            return false;
        }
        argv.insert(argv.begin(), {"setpriv", "--reuid=" + std::to_string(kNobody),
                                   "--regid=" + std::to_string(kNogroup), "--clear-groups"});
    }
    sway_ = std::make_unique<ChildProcess>();
    const ChildProcess::Env env{
        {"XDG_RUNTIME_DIR=" + runtime_dir_, "WLR_BACKENDS=headless", "WLR_RENDERER=pixman",
         "WLR_LIBINPUT_NO_DEVICES=1", "HOME=" + runtime_dir_},
        {"WAYLAND_DISPLAY", "DISPLAY", "SWAYSOCK"}};
    if (!sway_->Start(argv, env)) {
        *error = "cannot start sway";
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(runtime_dir_, ignored)) {
            if (entry.path().filename().string().rfind("sway-ipc.", 0) == 0)
                ipc_socket_ = entry.path().string();
        }
        if (!ipc_socket_.empty() && fs::exists(runtime_dir_ + "/" + kSocket) &&
            !Message({"-t", "get_outputs"}).empty())
            return HoldKeyboard(error);
        usleep(kPollUs);
    }
    int status = 0;
    sway_->WaitForExit(0, &status);
    *error = "sway did not come up: " + sway_->Err();
    return false;
}

bool SwayServer::HoldKeyboard(std::string* error) {
    // wtype makes its keyboard, then waits this long before its one key.
    keyboard_ = std::make_unique<ChildProcess>();
    const ChildProcess::Env env{
        {std::string("WAYLAND_DISPLAY=") + kSocket, "XDG_RUNTIME_DIR=" + runtime_dir_},
        {"DISPLAY"}};
    if (!keyboard_->Start({"wtype", "-s", kHoldMs, "-k", "Shift_L"}, env)) {
        *error = "cannot start wtype";
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Message({"-t", "get_inputs"}).find("\"type\": \"keyboard\"") != std::string::npos)
            return true;
        usleep(kPollUs);
    }
    *error = "sway never had the test's keyboard: " + keyboard_->Err();
    return false;
}

ChildProcess::Env SwayServer::ClientEnv() const {
    return {{std::string("WAYLAND_DISPLAY=") + kSocket, "XDG_RUNTIME_DIR=" + runtime_dir_,
             "KIT_DRIVER=wayland"},
            {"DISPLAY", "SDL_VIDEODRIVER"}};
}

int SwayServer::RunTool(std::vector<std::string> argv, std::string* out) const {
    // Through env, so that the tool reaches this sway whatever the test's environment.
    argv.insert(argv.begin(), {"env", "-u", "DISPLAY", std::string("WAYLAND_DISPLAY=") + kSocket,
                               "XDG_RUNTIME_DIR=" + runtime_dir_, "SWAYSOCK=" + ipc_socket_});
    return ChildProcess::Run(argv, out, kTimeoutMs);
}

std::string SwayServer::Message(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {"swaymsg"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string out;
    return RunTool(argv, &out) == 0 ? out : std::string();
}

bool SwayServer::Shot(const std::string& path) const {
    std::string out;
    return RunTool({"grim", path}, &out) == 0;
}

bool SwayServer::Key(const std::string& keysym) const {
    std::string out;
    return RunTool({"wtype", "-k", keysym}, &out) == 0;
}

SwayServer::~SwayServer() {
    keyboard_.reset();
    if (sway_) {
        sway_->Signal(SIGTERM);
        int status = 0;
        sway_->WaitForExit(kTimeoutMs, &status);
    }
    if (!runtime_dir_.empty()) {
        std::error_code ignored;
        fs::remove_all(runtime_dir_, ignored);
    }
}

}  // namespace pentova::testing
