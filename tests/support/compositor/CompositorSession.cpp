/*
 * Runs a compositor on a private session bus in a temporary directory and sends it keys through a
 * helper process. MakeRuntimeDir comes first, since Launch and StartKeys put their files there:
 * the bus address, the compositor's pid, its socket and the keys' pipe. Key works once StartKeys
 * has opened the pipe, and the destructor takes everything down again.
 */
#include "CompositorSession.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace pentova::testing {

namespace {

namespace fs = std::filesystem;

constexpr useconds_t kPollUs = 20000;
constexpr mode_t kPrivate = 0700;

// A missing or empty file gives an empty string, which the callers have to allow for.
std::string ReadLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

bool CompositorSession::MakeRuntimeDir(const std::string& name, std::string* error) {
    std::string dir = (fs::temp_directory_path() / ("pentova-" + name + "-XXXXXX")).string();
    if (mkdtemp(dir.data()) == nullptr || chmod(dir.c_str(), kPrivate) != 0) {
        *error = "cannot make a runtime directory for " + name;
        return false;
    }
    runtime_dir_ = dir;
    return true;
}

bool CompositorSession::Launch(const std::string& name, const std::string& exec,
                               const std::vector<std::string>& extra_env, std::string* error) {
    // The shell says where the bus is and becomes the compositor, so its pid is the compositor's.
    const std::string script = "echo \"$DBUS_SESSION_BUS_ADDRESS\" > '" + runtime_dir_ +
                               "/bus'; echo $$ > '" + runtime_dir_ + "/pid'; exec " + exec;
    session_ = std::make_unique<ChildProcess>();
    // Variables of the surrounding desktop are dropped so the compositor can't attach to that
    // display or bus, and HOME points into the temporary directory to keep the user's settings
    // out.
    ChildProcess::Env env{{"XDG_RUNTIME_DIR=" + runtime_dir_, "HOME=" + runtime_dir_},
                          {"WAYLAND_DISPLAY", "DISPLAY", "DBUS_SESSION_BUS_ADDRESS"}};
    env.set.insert(env.set.end(), extra_env.begin(), extra_env.end());
    if (!session_->Start({"dbus-run-session", "--", "sh", "-c", script}, env)) {
        *error = "cannot start dbus-run-session";
        return false;
    }
    const std::string socket = runtime_dir_ + "/" + kSocket;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    while (!fs::exists(socket) && std::chrono::steady_clock::now() < deadline) usleep(kPollUs);
    if (!fs::exists(socket)) {
        int status = 0;
        session_->WaitForExit(0, &status);
        *error = name + " did not come up: " + session_->Err();
        return false;
    }
    // The shell writes the pid before it becomes the compositor, so the file is ready once the
    // socket exists. The leading 0 turns an empty line into 0 where std::stol would throw, and the
    // destructor sends no signal to pid 0, which would mean its own process group.
    compositor_ = static_cast<pid_t>(std::stol("0" + ReadLine(runtime_dir_ + "/pid")));
    return true;
}

std::string CompositorSession::Bus() const { return ReadLine(runtime_dir_ + "/bus"); }

bool CompositorSession::StartKeys(const char* helper, const ChildProcess::Env& env,
                                  const std::string& what, std::string* error) {
    const std::string fifo = runtime_dir_ + "/keys";
    if (mkfifo(fifo.c_str(), kPrivate) != 0) {
        *error = "cannot make the keys' pipe";
        return false;
    }
    keys_ = std::make_unique<ChildProcess>();
    if (!keys_->Start({helper, fifo}, env) || !keys_->WaitForLine("ready", kTimeoutMs)) {
        *error = what + " did not start: " + keys_->Err();
        return false;
    }
    // This open blocks until the pipe has a reader, hence the wait for "ready" first. O_CLOEXEC
    // keeps the write end out of programs started later; a copy held there would stop the helper
    // from seeing the end of input.
    fifo_ = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    if (fifo_ < 0) {
        *error = "cannot open the keys' pipe";
        return false;
    }
    return true;
}

bool CompositorSession::Key(const std::string& line) {
    const std::string text = line + "\n";
    if (fifo_ < 0 || write(fifo_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return false;
    // Answers are counted per line because the same key can be sent repeatedly: the second "a"
    // waits for two "sent a" lines, so the first answer can't satisfy it.
    return keys_->WaitForLines("sent " + line, ++sent_[line], kTimeoutMs);
}

ChildProcess::Env CompositorSession::ClientEnv() const {
    return {{std::string("WAYLAND_DISPLAY=") + kSocket, "XDG_RUNTIME_DIR=" + runtime_dir_,
             "KIT_DRIVER=wayland"},
            {"DISPLAY", "SDL_VIDEODRIVER"}};
}

ChildProcess::Env WaylandClientEnv(const std::string& socket, const std::string& runtime_dir) {
    ChildProcess::Env env{{"WAYLAND_DISPLAY=" + socket, "XDG_RUNTIME_DIR=" + runtime_dir},
                          {"DISPLAY", "SDL_VIDEODRIVER"}};
    const char* driver = std::getenv("KIT_DRIVER");
    if (driver != nullptr && std::string(driver) == "wayland") return env;
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The option goes last, so it overrides an earlier detect_leaks while the caller's other
    // options stay.
    env.set.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
                      ":detect_leaks=0");
    return env;
}

// The helper ends first, while the compositor it types into still runs. SIGTERM then goes to the
// compositor itself, and the directory goes last because the processes use files in it.
CompositorSession::~CompositorSession() {
    if (fifo_ >= 0) close(fifo_);  // the typist sees the end and exits
    if (keys_) {
        int status = 0;
        keys_->WaitForExit(kTimeoutMs, &status);
    }
    if (compositor_ > 0) kill(compositor_, SIGTERM);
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
