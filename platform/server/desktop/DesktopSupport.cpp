#include "DesktopSupport.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "FontWarmup.h"
#include "Translate.h"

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

// Unset and empty both come back as an empty string; getenv's null must not reach std::string. Use
// IsSet where only presence matters.
std::string Value(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr ? value : "";
}

// An exact, case-sensitive match.
bool ChosenByName(const char* driver) { return Value(kDriverVariable) == driver; }

std::string NoDisplayMessage(const std::string& reason) {
    const std::string name = ProgramName();
    return name + ": " +
           pentova::format(pentova::tr("cannot open a display (%s): run it in a desktop session, "
                                       "or headless under Xvfb: xvfb-run -a %s"),
                           reason.c_str(), name.c_str());
}

status_t CheckWaylandRuntimeDir(std::string* message) {
    const std::string socket = Value("WAYLAND_DISPLAY");
    if (socket.empty() || socket.front() == '/') return B_OK;  // a path needs no directory
    const std::string advice = pentova::format(
        pentova::tr("; log in through a desktop session, which sets it, or set it to the "
                    "directory that holds the compositor's socket WAYLAND_DISPLAY=%s (usually "
                    "/run/user/%u)"),
        socket.c_str(), static_cast<unsigned>(getuid()));
    const std::string dir = Value(kRuntimeDir);
    if (dir.empty()) {
        *message = ProgramName() + ": " + pentova::tr("XDG_RUNTIME_DIR is not set") + advice;
        return B_ERROR;
    }
    struct stat st;
    std::string why;
    if (dir.front() != '/') {
        why =
            pentova::format(pentova::tr("XDG_RUNTIME_DIR=%s is not an absolute path"), dir.c_str());
    } else if (stat(dir.c_str(), &st) != 0) {
        why = pentova::format(pentova::tr("XDG_RUNTIME_DIR=%s cannot be used (%s)"), dir.c_str(),
                              std::strerror(errno));
    } else if (!S_ISDIR(st.st_mode)) {
        why = pentova::format(pentova::tr("XDG_RUNTIME_DIR=%s is not a directory"), dir.c_str());
    } else if (access(dir.c_str(), X_OK) != 0) {
        why = pentova::format(pentova::tr("XDG_RUNTIME_DIR=%s cannot be entered (%s)"), dir.c_str(),
                              std::strerror(errno));
    } else {
        return B_OK;
    }
    *message = ProgramName() + ": " + why + advice;
    return B_ERROR;
}

std::string NoTrueColourMessage(const std::string& display, int depth) {
    return ProgramName() + ": " +
           pentova::format(pentova::tr("the screen at DISPLAY=%s has %d-bit colour and windows "
                                       "need true colour of %d bits or more; start the X server "
                                       "with a 24-bit screen (Xvfb: -screen 0 1280x1024x24)"),
                           display.c_str(), depth, kMinScreenDepth);
}

ProgramExit Fatal(const std::string& what) { return {kFailed, ProgramName() + ": " + what}; }

// Only the exact value 1 turns the switch on; 0, true or an empty value leave it off.
bool ExitAfterFirstFrame() { return Value(kExitAfterFirstFrame) == "1"; }

ProgramExit FirstFrameShown() { return {EXIT_SUCCESS, std::string()}; }

std::optional<ProgramExit> RequireFonts(render::FontWarmup& fonts) {
    std::string error;
    if (fonts.Wait(&error) == B_OK) return std::nullopt;
    return Fatal(error);
}

}  // namespace kit::server::desktop
