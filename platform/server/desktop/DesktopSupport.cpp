#include "DesktopSupport.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "FontWarmup.h"

namespace kit::server::desktop {

namespace {
constexpr const char* kDriverVariable = "KIT_DRIVER";
constexpr const char* kExitAfterFirstFrame = "KIT_EXIT_AFTER_FIRST_FRAME";
constexpr int kFailed = 1;
constexpr const char* kRuntimeDir = "XDG_RUNTIME_DIR";
}  // namespace

std::string ProgramName() { return program_invocation_short_name; }

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

std::string Value(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr ? value : "";
}

bool ChosenByName(const char* driver) { return Value(kDriverVariable) == driver; }

std::string NoDisplayMessage(const std::string& reason) {
    const std::string name = ProgramName();
    return name + ": cannot open a display (" + reason +
           "): run it in a desktop session, or headless under Xvfb: xvfb-run -a " + name;
}

std::string WaylandRuntimeDirProblem() {
    const std::string socket = Value("WAYLAND_DISPLAY");
    if (socket.empty() || socket.front() == '/') return std::string();  // a path needs no directory
    const std::string advice =
        "; log in through a desktop session, which sets it, or set it to "
        "the directory that holds the compositor's socket WAYLAND_DISPLAY=" +
        socket + " (usually /run/user/" + std::to_string(getuid()) + ")";
    const std::string dir = Value(kRuntimeDir);
    if (dir.empty()) return ProgramName() + ": XDG_RUNTIME_DIR is not set" + advice;
    struct stat st;
    std::string why;
    if (dir.front() != '/') {
        why = "is not an absolute path";
    } else if (stat(dir.c_str(), &st) != 0) {
        why = std::string("cannot be used (") + std::strerror(errno) + ")";
    } else if (!S_ISDIR(st.st_mode)) {
        why = "is not a directory";
    } else if (access(dir.c_str(), X_OK) != 0) {
        why = std::string("cannot be entered (") + std::strerror(errno) + ")";
    } else {
        return std::string();
    }
    return ProgramName() + ": XDG_RUNTIME_DIR=" + dir + " " + why + advice;
}

std::string NoTrueColourMessage(const std::string& display, int depth) {
    return ProgramName() + ": the screen at DISPLAY=" + display + " has " + std::to_string(depth) +
           "-bit colour and windows need true colour of " + std::to_string(kMinScreenDepth) +
           " bits or more; start the X server with a 24-bit screen (Xvfb: -screen 0 " +
           "1280x1024x24)";
}

ProgramExit Fatal(const std::string& what) { return {kFailed, ProgramName() + ": " + what}; }

bool ExitAfterFirstFrame() { return Value(kExitAfterFirstFrame) == "1"; }

ProgramExit FirstFrameShown() { return {EXIT_SUCCESS, std::string()}; }

std::optional<ProgramExit> RequireFonts(render::FontWarmup& fonts) {
    std::string error;
    if (fonts.Wait(&error) == B_OK) return std::nullopt;
    return Fatal(error);
}

}  // namespace kit::server::desktop
