#include "WestonServer.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace pentova::testing {

namespace {

constexpr int kStartTimeoutMs = 30000;  // a broken compositor fails the test instead of hanging it
constexpr useconds_t kPollUs = 20000;
// A fixed name is enough, because each server has its socket in a runtime directory of its own.
constexpr const char* kSocket = "wayland-pentova-test";
constexpr mode_t kPrivateDir = 0700;  // Wayland clients insist on it

// True for a file of any kind; a failed stat for whatever reason counts as absent.
bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

bool WestonServer::Installed() {
    std::string out;
    return ChildProcess::Run({"sh", "-c", "command -v weston"}, &out, kStartTimeoutMs) == 0;
}

bool WestonServer::Start(const Options& options, std::string* error) {
    std::string dir = (std::filesystem::temp_directory_path() / "pentova-weston-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr || chmod(dir.c_str(), kPrivateDir) != 0) {
        *error = "cannot make a runtime directory for Weston";
        return false;
    }
    runtime_dir_ = dir;
    weston_ = std::make_unique<ChildProcess>();
    std::vector<std::string> argv = {
        "weston",
        options.headless ? "--backend=headless-backend.so" : "--backend=x11-backend.so",
        "--use-pixman",
        "--width=" + std::to_string(options.width),
        "--height=" + std::to_string(options.height),
        std::string("--socket=") + kSocket,
        "--no-config",
        "--idle-time=0",
        "--scale=" + std::to_string(options.scale),
        "--log=" + runtime_dir_ + "/weston.log"};
    if (!options.shell.empty()) argv.push_back("--shell=" + options.shell);
    if (!weston_->Start(argv, {{"XDG_RUNTIME_DIR=" + runtime_dir_}, {"WAYLAND_DISPLAY"}})) {
        *error = "cannot start weston";
        return false;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (!Exists(runtime_dir_ + "/" + kSocket) && std::chrono::steady_clock::now() < deadline) {
        usleep(kPollUs);
    }
    std::string out;
    if (options.headless && Exists(runtime_dir_ + "/" + kSocket)) return true;
    if (!Exists(runtime_dir_ + "/" + kSocket) || options.headless ||
        ChildProcess::Run(
            {"xdotool", "search", "--sync", "--onlyvisible", "--class", "^Weston Compositor$"},
            &out, kStartTimeoutMs) != 0) {
        std::ifstream log(runtime_dir_ + "/weston.log");
        *error = "Weston did not come up; it logged:\n" +
                 std::string(std::istreambuf_iterator<char>(log), {}) + weston_->Err();
        return false;
    }
    output_window_ = out.substr(0, out.find('\n'));
    return true;
}

bool WestonServer::Sync() const {
    wl_display* display = wl_display_connect((runtime_dir_ + "/" + kSocket).c_str());
    if (display == nullptr) return false;
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_display_disconnect(display);
    return answered;
}

ChildProcess::Env WestonServer::ClientEnv() const {
    return WaylandClientEnv(kSocket, runtime_dir_);
}

void WestonServer::Stop() {
    // Makes a second call, or one before Start, do nothing. A test may therefore call Stop itself
    // and leave the destructor to call it again.
    if (!weston_) return;
    weston_->Signal(SIGTERM);  // it takes its shell and keyboard helpers along
    int status = 0;
    weston_->WaitForExit(kStartTimeoutMs, &status);
    weston_.reset();
}

WestonServer::~WestonServer() {
    Stop();
    if (!runtime_dir_.empty()) {
        // Removal errors are ignored, as a destructor must not throw.
        std::error_code ignored;
        std::filesystem::remove_all(runtime_dir_, ignored);
    }
}

}  // namespace pentova::testing
