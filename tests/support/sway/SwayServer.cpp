/*
 * Starts a private headless sway for a test and drives it with command-line tools. Start makes the
 * runtime directory, writes the configuration, launches sway and polls until its sockets appear
 * and swaymsg gets an answer. The directory and the two socket names found there are the shared
 * state: ClientEnv, Message and RunTool build their environments or arguments from them, so they
 * need a Start that succeeded. The destructor ends the processes before it deletes the directory.
 */
#include "SwayServer.h"

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace pentova::testing {

namespace {

constexpr int kStartTimeoutMs = 30000;  // a broken compositor fails the test instead of hanging it
constexpr int kToolTimeoutMs = 30000;
constexpr useconds_t kPollUs = 20000;
constexpr const char* kUnprivileged = "nobody";
constexpr mode_t kPrivateDir = 0700;        // Wayland clients insist on it
constexpr mode_t kReadable = 0644;          // the configuration, for sway run as nobody
constexpr const char* kHoldMs = "3600000";  // longer than any test

namespace fs = std::filesystem;

// The socket sway made in its runtime directory whose name starts so
// (it picks the names itself), or empty.
std::string Socket(const std::string& dir, const std::string& prefix) {
    std::error_code ignored;
    // With the error_code overload a directory that cannot be opened gives an end iterator, so the
    // loop is skipped and the result is empty.
    for (const auto& entry : fs::directory_iterator(dir, ignored)) {
        const std::string name = entry.path().filename().string();
        // The socket test matters because a Wayland display socket has a lock file beside it with
        // the same prefix, such as wayland-1 and wayland-1.lock.
        if (name.starts_with(prefix) && entry.is_socket(ignored)) return name;
    }
    return std::string();
}

}  // namespace

bool SwayServer::Installed() {
    std::string out;
    return ChildProcess::Run({"sh", "-c", "command -v sway && command -v swaymsg"}, &out,
                             kStartTimeoutMs) == 0;
}

bool SwayServer::Start(int width, int height, std::string* error) {
    std::string dir = (fs::temp_directory_path() / "pentova-sway-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr || chmod(dir.c_str(), kPrivateDir) != 0) {
        *error = "cannot make a runtime directory for sway";
        return false;
    }
    runtime_dir_ = dir;
    std::vector<std::string> argv;
    // Only root has to change user. The directory was just made by root with mode 0700, so nobody
    // could not enter it without the chown.
    if (geteuid() == 0) {
        const passwd* user = getpwnam(kUnprivileged);
        if (user == nullptr || chown(dir.c_str(), user->pw_uid, user->pw_gid) != 0) {
            *error = "cannot hand sway's runtime directory to the user nobody";
            return false;
        }
        // setpriv drops the identity and then executes sway in the same process, so signals sent
        // to this child reach sway itself. Without root, argv starts empty and sway is run
        // directly.
        argv = {"setpriv", "--reuid=" + std::to_string(user->pw_uid),
                "--regid=" + std::to_string(user->pw_gid), "--clear-groups"};
    }
    const std::string config = runtime_dir_ + "/config";
    // The temporary stream closes at the end of the statement, so the file is complete before sway
    // reads it.
    std::ofstream(config) << "xwayland disable\n"
                          << "output HEADLESS-1 resolution " << width << "x" << height << "\n";
    // Under root the file still belongs to root, so nobody reads it through the permission for
    // others, which the umask may have taken away.
    chmod(config.c_str(), kReadable);
    argv.insert(argv.end(), {"sway", "--config", config});
    sway_ = std::make_unique<ChildProcess>();
    const ChildProcess::Env env{
        {"XDG_RUNTIME_DIR=" + runtime_dir_, "HOME=" + runtime_dir_, "WLR_BACKENDS=headless",
         "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"},
        {"DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK"}};
    if (!sway_->Start(argv, env)) {
        *error = "cannot start sway";
        return false;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    // The IPC socket comes once the compositor is up, after the Wayland one.
    std::string ipc;
    while ((ipc = Socket(runtime_dir_, "sway-ipc.")).empty() &&
           std::chrono::steady_clock::now() < deadline) {
        usleep(kPollUs);
    }
    // After a timeout ipc is empty and this is just the directory with a slash, so the check below
    // tests ipc and not ipc_socket_.
    ipc_socket_ = runtime_dir_ + "/" + ipc;
    wayland_socket_ = Socket(runtime_dir_, "wayland-");
    // A socket file only shows that sway got as far as making it; the version query shows that it
    // also answers.
    if (ipc.empty() || wayland_socket_.empty() || Message({"-t", "get_version"}).empty()) {
        int status = 0;
        sway_->WaitForExit(0, &status);
        *error = "sway did not come up: " + sway_->Err();
        return false;
    }
    return true;
}

bool SwayServer::InputToolsInstalled(std::string* missing) {
    for (const char* tool : {"grim", "wtype"}) {
        std::string out;
        if (ChildProcess::Run({"sh", "-c", std::string("command -v ") + tool}, &out,
                              kStartTimeoutMs) == 0)
            continue;
        *missing = std::string(tool) + " is not installed (apt-get install grim wtype)";
        return false;
    }
    return true;
}

ChildProcess::Env SwayServer::ClientEnv() const {
    return WaylandClientEnv(wayland_socket_, runtime_dir_);
}

// The result is empty both when swaymsg fails and when it succeeds without output, so callers
// cannot tell the two apart.
std::string SwayServer::Message(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {"swaymsg", "--socket", ipc_socket_};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string out;
    return ChildProcess::Run(argv, &out, kToolTimeoutMs) == 0 ? out : std::string();
}

int SwayServer::RunTool(std::vector<std::string> argv, std::string* out) const {
    // Through env, so that the tool reaches this sway whatever the test's environment.
    argv.insert(argv.begin(), {"env", "-u", "DISPLAY", "WAYLAND_DISPLAY=" + wayland_socket_,
                               "XDG_RUNTIME_DIR=" + runtime_dir_});
    return ChildProcess::Run(argv, out, kToolTimeoutMs);
}

bool SwayServer::Shot(const std::string& path) const {
    std::string out;
    return RunTool({"grim", path}, &out) == 0;
}

bool SwayServer::Key(const std::string& keysym) const {
    std::string out;
    return RunTool({"wtype", "-k", keysym}, &out) == 0;
}

bool SwayServer::HoldKeyboard(std::string* error) {
    // wtype makes its keyboard, then waits this long before its one key.
    keyboard_ = std::make_unique<ChildProcess>();
    const ChildProcess::Env env{
        {"WAYLAND_DISPLAY=" + wayland_socket_, "XDG_RUNTIME_DIR=" + runtime_dir_}, {"DISPLAY"}};
    // The wait is 3600000 ms, one hour, so Shift_L is not typed while a shorter test runs, yet the
    // keyboard exists all along.
    if (!keyboard_->Start({"wtype", "-s", kHoldMs, "-k", "Shift_L"}, env)) {
        *error = "cannot start wtype";
        return false;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // Starting wtype does not mean its keyboard is there yet, so sway's own list of inputs is
        // polled. The text must match swaymsg's JSON spacing exactly.
        if (Message({"-t", "get_inputs"}).find("\"type\": \"keyboard\"") != std::string::npos)
            return true;
        usleep(kPollUs);
    }
    *error = "sway never had the test's keyboard: " + keyboard_->Err();
    return false;
}

SwayServer::~SwayServer() {
    // The keyboard's process goes first, while sway is still running. sway is then asked to end
    // and waited for, so that it is no longer using the directory when the tree is removed.
    keyboard_.reset();
    if (sway_) {
        sway_->Signal(SIGTERM);
        int status = 0;
        sway_->WaitForExit(kStartTimeoutMs, &status);
        sway_.reset();
    }
    if (!runtime_dir_.empty()) {
        std::error_code ignored;
        fs::remove_all(runtime_dir_, ignored);
    }
}

}  // namespace pentova::testing
