#ifndef KIT_SERVER_DESKTOP_DESKTOPSUPPORT_H
#define KIT_SERVER_DESKTOP_DESKTOPSUPPORT_H

// What every driver of real desktop windows (x11, sdl, ...) does the same
// way: its messages, its reading of the environment, the first-frame exit
// switch and the font check. A driver ends nothing itself: it hands a
// ProgramExit back from Pump and the application prints it and exits.

#include <optional>
#include <string>

#include "DisplayLink.h"

namespace kit::render {
class FontWarmup;
}  // namespace kit::render

namespace kit::server::desktop {

// The name every message starts with: the executable's, as it was started.
std::string ProgramName();

// Whether an environment variable is set and not empty.
bool IsSet(const char* variable);
// Its value; empty when unset.
std::string Value(const char* variable);

// Whether KIT_DRIVER names this driver. A driver asked for by name says why
// it cannot open; one tried automatically may give way without a word.
bool ChosenByName(const char* driver);

// "<program>: cannot open a display (<reason>): run it in a desktop session,
// or headless under Xvfb: xvfb-run -a <program>".
std::string NoDisplayMessage(const std::string& reason);

// A Wayland client finds a relative WAYLAND_DISPLAY in XDG_RUNTIME_DIR;
// libwayland only complains on stderr, on every attempt, when that is unset
// or unusable. Checked before any connection is tried: B_OK when the socket
// can be looked for, otherwise not, with the one line naming it in why.
status_t CheckWaylandRuntimeDir(std::string* message);

// Neither desktop driver draws with fewer colours than true colour of
// kMinScreenDepth bits (x11's own pixels need 24; sdl converts for 15 and 16).
constexpr int kMinScreenDepth = 15;
// What a screen of `depth` bits without true colour lacks, in one line,
// the same from every driver that meets it.
std::string NoTrueColourMessage(const std::string& display, int depth);

// "<program>: <what>" with status 1: how a program whose display cannot go
// on ends.
ProgramExit Fatal(const std::string& what);

// The first-frame exit switch, KIT_EXIT_AFTER_FIRST_FRAME=1: the program
// ends with status 0 once its first frame is on the screen, which is where
// launch measurements and the package's smoke test stop. Read it at Open;
// return FirstFrameShown() from Pump once a window's first frame is shown.
bool ExitAfterFirstFrame();
ProgramExit FirstFrameShown();

// Nothing can be drawn without a font: waits for the warm-up the driver
// started at Open and, when no font opened, is the exit with its one line.
// Call from Pump before presenting; checked once.
std::optional<ProgramExit> RequireFonts(render::FontWarmup& fonts);

}  // namespace kit::server::desktop

#endif
