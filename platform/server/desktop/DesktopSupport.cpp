/*
 * Builds the shared one-line messages and exit results of desktop drivers, and reads their
 * environment switches. Messages start with the program's name, so Fatal takes text without it.
 * Failures travel as a returned ProgramExit; nothing here prints or exits.
 */
#include "DesktopSupport.h"

#include <errno.h>

#include <cstdlib>
#include <cstring>

#include "FontWarmup.h"

namespace kit::server::desktop {

namespace {
constexpr const char* kDriverVariable = "KIT_DRIVER";
constexpr const char* kExitAfterFirstFrame = "KIT_EXIT_AFTER_FIRST_FRAME";
constexpr int kFailed = 1;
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
    return name + ": cannot open a display (" + reason +
           "): run it in a desktop session, or headless under Xvfb: xvfb-run -a " + name;
}

std::string NoTrueColourMessage(const std::string& display, int depth) {
    return ProgramName() + ": the screen at DISPLAY=" + display + " has " + std::to_string(depth) +
           "-bit colour and windows need true colour of " + std::to_string(kMinScreenDepth) +
           " bits or more; start the X server with a 24-bit screen (Xvfb: -screen 0 " +
           "1280x1024x24)";
}

ProgramExit Fatal(const std::string& what) { return {kFailed, ProgramName() + ": " + what}; }

// Only the exact value 1 turns the switch on; 0, true or an empty value leave it off.
bool ExitAfterFirstFrame() { return Value(kExitAfterFirstFrame) == "1"; }

ProgramExit FirstFrameShown() { return {EXIT_SUCCESS, std::string()}; }

// An empty result means the fonts are ready and the driver may go on; a value means it must end.
std::optional<ProgramExit> RequireFonts(render::FontWarmup& fonts) {
    std::string error;
    if (fonts.Ready(&error)) return std::nullopt;
    return Fatal(error);
}

}  // namespace kit::server::desktop
