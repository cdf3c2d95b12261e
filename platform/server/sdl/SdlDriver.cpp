#include "SdlDriver.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "AppIcon.h"
#include "DesktopSupport.h"
#include "DriverRegistry.h"
#include "Fonts.h"
#include "SdlKeys.h"
#include "SdlLibrary.h"
#include "SdlScale.h"
#include "SdlWindow.h"
#include "Translate.h"
#include "WaylandSeatProbe.h"
#include "X11Hints.h"

namespace kit::server {

using desktop::IsSet;
using desktop::ProgramName;

namespace {

constexpr uint32_t kPrimaryButton = 1;  // B_PRIMARY_MOUSE_BUTTON
// How often SDL reads the socket while a key is held on Wayland, where it
// makes the repeats itself as it reads.
constexpr int kHeldKeyPumpMs = 10;

// The desktop back ends worth trying, X11 first as SDL prefers it. Left to SDL
// when the user chose one; otherwise SDL would fall back to its offscreen
// driver and "succeed" without any display.
std::string DesktopVideoDrivers() {
    std::string drivers;
    if (IsSet("DISPLAY")) drivers = "x11";
    if (IsSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

// Why no display could be opened, in the words a user can act on.
std::string NoDisplayMessage(const char* sdl_error) {
    std::string reason;
    if (IsSet("SDL_VIDEODRIVER")) {
        // The user picked the back end: what it said is the cause, not DISPLAY.
        reason = pentova::format(pentova::tr("SDL_VIDEODRIVER=%s did not start"),
                                 std::getenv("SDL_VIDEODRIVER"));
        if (sdl_error != nullptr && *sdl_error != '\0') reason += ": " + std::string(sdl_error);
    } else if (IsSet("DISPLAY")) {
        reason = pentova::format(pentova::tr("no X server answers at DISPLAY=%s"),
                                 std::getenv("DISPLAY"));
    } else if (IsSet("WAYLAND_DISPLAY")) {
        reason = pentova::format(pentova::tr("no compositor answers at WAYLAND_DISPLAY=%s"),
                                 std::getenv("WAYLAND_DISPLAY"));
    } else {
        reason = pentova::tr("DISPLAY is not set");
    }
    return desktop::NoDisplayMessage(reason);
}

// The renderer paints every pixel; SDL only carries them to the screen. X11
// takes them straight (XShm), which is faster than a texture upload. SDL's
// Wayland back end has no software framebuffer at all: there the window
// surface is a streaming texture shown through EGL (Mesa's software
// rasteriser serves without a GPU), drawn 1:1 so the pixels stay exact. Read
// when the first window surface is made, so it is set once the back end is known.
void ChooseFramebufferPath(bool wayland) {
    Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, wayland ? "1" : "0");
}

// What a user can do when SDL cannot give a window its pixels. On X11 the
// screen was checked at Open: what is left is the X server's to mend.
const char* DrawFailureAdvice(bool wayland) {
    if (IsSet("SDL_FRAMEBUFFER_ACCELERATION"))
        return pentova::tr("unset SDL_FRAMEBUFFER_ACCELERATION");
    if (IsSet("SDL_VIDEODRIVER")) return pentova::tr("unset SDL_VIDEODRIVER");
    if (wayland) return pentova::tr("run it under X11 (SDL_VIDEODRIVER=x11)");
    return pentova::tr("start the X server with a 24-bit screen");
}

// On X11 SDL's framebuffer converts from true colour only; an empty
// string when the desktop has it.
status_t CheckTrueColour(std::string* error) {
    SDL_DisplayMode mode;
    if (Sdl().GetDesktopDisplayMode(0, &mode) != 0) return B_OK;
    if (!SDL_ISPIXELFORMAT_INDEXED(mode.format) && mode.format != SDL_PIXELFORMAT_UNKNOWN &&
        static_cast<int>(SDL_BITSPERPIXEL(mode.format)) >= desktop::kMinScreenDepth)
        return B_OK;
    // SDL has no format for most such screens: their depth is the X server's word.
    if (error) *error = desktop::NoTrueColourMessage(desktop::Value("DISPLAY"), XScreenDepth());
    return B_NOT_ALLOWED;
}

// SDL tries each name of a comma-separated SDL_VIDEODRIVER, ignoring case.
std::vector<std::string> VideoDriverNames(const std::string& list) {
    std::vector<std::string> names;
    for (size_t start = 0; start <= list.size();) {
        const size_t end = std::min(list.find(',', start), list.size());
        if (end > start) names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

bool ListsVideoDriver(const std::string& list, const char* driver) {
    for (const std::string& name : VideoDriverNames(list)) {
        if (strcasecmp(name.c_str(), driver) == 0) return true;
    }
    return false;
}

// The list without one back end's name.
std::string WithoutVideoDriver(const std::string& list, const char* driver) {
    std::string kept;
    for (const std::string& name : VideoDriverNames(list)) {
        if (strcasecmp(name.c_str(), driver) != 0) kept += (kept.empty() ? "" : ",") + name;
    }
    return kept;
}

// B_OK when SDL's Wayland back end may be tried here, otherwise not, with
// the one line saying why in message.
status_t CheckWaylandFit(std::string* message) {
    if (const status_t status = desktop::CheckWaylandRuntimeDir(message); status != B_OK)
        return status;
    return CheckWaylandSeat(message);
}

// B_OK when one of the chosen names is a back end of this SDL, otherwise not,
// with the message.
status_t CheckVideoDriver(const std::string& chosen, std::string* message) {
    std::string available;
    for (int i = 0; i < Sdl().GetNumVideoDrivers(); i++) {
        const char* driver = Sdl().GetVideoDriver(i);
        if (ListsVideoDriver(chosen, driver)) return B_OK;
        available += (available.empty() ? "" : ", ") + std::string(driver);
    }
    *message = ProgramName() + ": " +
               pentova::format(pentova::tr("SDL_VIDEODRIVER=%s names no video driver this SDL has "
                                           "(%s): unset it, or set it to one of those"),
                               chosen.c_str(), available.c_str());
    return B_ERROR;
}

}  // namespace

std::unique_ptr<Driver> CreateSdlDriver() { return std::make_unique<SdlDriver>(); }

namespace {
// After the x11 driver, which serves wherever an X server answers: this one
// serves Wayland and X servers whose screens that one cannot draw on.
constexpr int kOrder = 100;
[[maybe_unused]] const bool kRegistered =
    DriverRegistry::Add({"sdl", kOrder, true, &CreateSdlDriver});
}  // namespace

SdlDriver::SdlDriver() = default;

SdlDriver::~SdlDriver() { Shutdown(); }

status_t SdlDriver::Available(bool /*chosen*/, std::string* error) {
    std::string why;
    if (SdlLibrary::Load(&why) != B_OK) {
        if (error) *error = ProgramName() + ": " + why;
        return B_ERROR;
    }
    // The kit handles SIGINT and SIGTERM itself; SDL would turn them into SDL_QUIT.
    Sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL's plain xdg-shell path gives a compositor with its own decorations
    // no minimum and maximum size, so a tiling one fills the screen with the
    // board; through libdecor the size is fixed, and libdecor still asks for
    // the compositor's decorations where there are some.
    Sdl().SetHint(SDL_HINT_VIDEO_WAYLAND_PREFER_LIBDECOR, "1");
    // X and Wayland grab the pointer for the window pressed in anyway; SDL's own
    // grab costs two round trips per click, during which Xlib queues every
    // event that arrives (and keeps the queue's memory for good).
    Sdl().SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");

    std::string drivers;
    if (IsSet("SDL_VIDEODRIVER")) {
        drivers = std::getenv("SDL_VIDEODRIVER");
        std::string unknown;
        if (const status_t status = CheckVideoDriver(drivers, &unknown); status != B_OK) {
            if (error) *error = unknown;
            return status;
        }
    } else {
        drivers = DesktopVideoDrivers();
        if (drivers.empty()) {
            if (error) *error = NoDisplayMessage(nullptr);
            return B_ERROR;
        }
        Sdl().SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (ListsVideoDriver(drivers, "wayland")) {
        if (std::string unfit; CheckWaylandFit(&unfit) != B_OK) {
            // The others may still serve; above the user's SDL_VIDEODRIVER too,
            // as SDL would crash or repeat libwayland's complaint.
            drivers = WithoutVideoDriver(drivers, "wayland");
            if (drivers.empty()) {
                if (error) *error = unfit;
                return B_ERROR;
            }
            Sdl().SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
        }
    }
    // The X11 hints need libX11 where SDL may run on X11, and only there.
    if (ListsVideoDriver(drivers, "x11") && KeepXErrorsNonFatal(&why) != B_OK) {
        if (error) *error = ProgramName() + ": " + why;
        return B_ERROR;
    }
    return B_OK;
}

status_t SdlDriver::Connect(DisplayServer& server, bool /*chosen*/, std::string* error) {
    // SDL_Init may fork (D-Bus autolaunch) while the fonts open, but only to
    // exec at once, and glibc keeps malloc usable in the child.
    started_ = true;
    if (Sdl().Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = NoDisplayMessage(Sdl().GetError());
        return B_ERROR;
    }
    wayland_ = std::strcmp(Sdl().GetCurrentVideoDriver(), "wayland") == 0;
    if (std::strcmp(Sdl().GetCurrentVideoDriver(), "x11") == 0) {
        if (CheckTrueColour(error) != B_OK) return B_ERROR;
    }
    ChooseFramebufferPath(wayland_);
    scale_ = DesktopScale();
    server.SetScale(scale_);
    std::string damaged;
    if (LoadAppIcon(&icon_, &damaged) != B_OK) {
        if (error)
            *error = ProgramName() + ": " +
                     pentova::format(pentova::tr("its resources are damaged (%s); reinstall it"),
                                     damaged.c_str());
        return B_ERROR;
    }
    Sdl().EventState(SDL_DROPFILE, SDL_ENABLE);
    Sdl().EventState(SDL_DROPTEXT, SDL_ENABLE);
    Sdl().EventState(SDL_DROPBEGIN, SDL_ENABLE);
    Sdl().EventState(SDL_DROPCOMPLETE, SDL_ENABLE);
    return B_OK;
}

std::optional<ProgramExit> SdlDriver::ReadInput(DisplayServer& server) {
    SDL_Event event;
    while (Sdl().PollEvent(&event)) HandleEvent(server, event);
    return std::nullopt;
}

std::optional<ProgramExit> SdlDriver::Lost() {
    if (compositor_lost_) {
        return desktop::Fatal(
            pentova::format(pentova::tr("lost its connection to the Wayland compositor at "
                                        "WAYLAND_DISPLAY=%s; start it again"),
                            desktop::Value("WAYLAND_DISPLAY").c_str()));
    }
    return LostXDisplay();
}

std::optional<ProgramExit> SdlDriver::SyncWindows(const std::vector<WindowState>& windows) {
    std::string error;
    if (windows_.Sync(
            windows,
            [this](const WindowState& w, SdlWindow* parent, std::unique_ptr<SdlWindow>* native,
                   std::string* why) {
                const status_t status = SdlWindow::Create(w, parent, icon_, scale_, native, why);
                // The desktop's settings come through SDL's connection,
                // which only a window lends.
                if (status == B_OK && !watching_settings_ && (*native)->WatchDesktopSettings()) {
                    watching_settings_ = true;
                    Sdl().EventState(SDL_SYSWMEVENT, SDL_ENABLE);
                }
                return status;
            },
            &error) == B_OK)
        return std::nullopt;
    return desktop::Fatal(error);
}

std::optional<ProgramExit> SdlDriver::PresentWindow(const WindowState& window, bool* shown) {
    SdlWindow* native = Native(window.id);
    if (native == nullptr || !native->NeedsPresent(window.generation)) return std::nullopt;
    std::string error;
    if (native->Present(window, shown, &error) != B_OK) {
        // A window that cannot show anything must not leave an invisible process.
        return desktop::Fatal(pentova::format(pentova::tr("cannot draw into its window (%s): %s"),
                                              error.c_str(), DrawFailureAdvice(wayland_)));
    }
    return std::nullopt;
}

void SdlDriver::HandleEvent(DisplayServer& server, SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            HandleWindowEvent(server, event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (const SdlWindow* native = NativeOf(event.button.windowID);
                native != nullptr && event.button.button == SDL_BUTTON_LEFT) {
                server.MouseDown(KitWindow(event.button.windowID), native->Logical(event.button.x),
                                 native->Logical(event.button.y), kPrimaryButton,
                                 SdlKeys::Modifiers(Sdl().GetModState()));
                BringBackModalsOver(server, KitWindow(event.button.windowID));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (const SdlWindow* native = NativeOf(event.button.windowID);
                native != nullptr && event.button.button == SDL_BUTTON_LEFT) {
                server.MouseUp(KitWindow(event.button.windowID), native->Logical(event.button.x),
                               native->Logical(event.button.y),
                               SdlKeys::Modifiers(Sdl().GetModState()));
            }
            break;
        case SDL_MOUSEMOTION:
            if (const SdlWindow* native = NativeOf(event.motion.windowID)) {
                server.MouseMoved(KitWindow(event.motion.windowID), native->Logical(event.motion.x),
                                  native->Logical(event.motion.y),
                                  (event.motion.state & SDL_BUTTON_LMASK) ? kPrimaryButton : 0);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(server, event);
            break;
        case SDL_DROPBEGIN:
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
        case SDL_DROPCOMPLETE:
            HandleDrop(server, event);
            break;
        case SDL_SYSWMEVENT:
            if (DesktopSettingsChanged(event.syswm.msg)) FollowScale(server);
            break;
        case SDL_QUIT:
            // Also what follows the close of the last window, which the kit
            // has already been asked about.
            if (wayland_) compositor_lost_ = CompositorLost();
            break;
        default:
            break;
    }
}

void SdlDriver::HandleWindowEvent(DisplayServer& server, const SDL_Event& event) {
    const WindowId id = KitWindow(event.window.windowID);
    if (id == kNoWindow) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            server.CloseRequested(id);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Native(id)->Invalidate();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            server.WindowActivated(id, true);
            Native(id)->NoteFocus();
            if (wayland_) Native(id)->Invalidate();
            BringBackModalsOver(server, id);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            server.WindowActivated(id, false);
            if (wayland_) Native(id)->Invalidate();
            break;
        default:
            // On Wayland the title bar is a subsurface that libdecor redraws
            // on each configure (focus, state); it shows only once the window's
            // own surface is committed again.
            if (wayland_) Native(id)->Invalidate();
            break;
    }
}

void SdlDriver::FollowScale(DisplayServer& server) {
    const render::DeviceScale scale = DesktopScale();
    if (scale == scale_) return;
    scale_ = scale;
    server.SetScale(scale);
    for (const auto& [id, window] : windows_) window->Rescale(scale);
}

void SdlDriver::BringBackModalsOver(const DisplayServer& server, WindowId id) {
    // The user went to another window while an alert is up: it may have been
    // minimised (a Wayland compositor's libdecor frame has a button SDL
    // cannot remove), and nothing else answers while it is up. On Wayland no
    // client can restore a window: one that already had the focus is mapped
    // afresh. A window on its way out is not in the table any more.
    SdlWindow* modal = windows_.ModalAwayFrom(server, id);
    if (modal == nullptr || modal->Parent() != id) return;
    if (!wayland_) {
        modal->Restore();
    } else if (modal->HadFocus()) {
        modal->Remap(Native(id));
    }
}

void SdlDriver::HandleKey(DisplayServer& server, const SDL_Event& event) {
    const WindowId id = KitWindow(event.key.windowID);
    const uint32_t key = SdlKeys::Key(event.key.keysym.sym, event.key.keysym.mod);
    if (event.type == SDL_KEYDOWN && !event.key.repeat) ++keys_held_;
    if (event.type == SDL_KEYUP && keys_held_ > 0) --keys_held_;
    if (id == kNoWindow) return;
    // Through a listening reader first; keys the kit has no use for (key 0:
    // Insert, the keypad's review keys) reach the reader alone.
    server.Key(id, event.type == SDL_KEYDOWN, key, SdlKeys::Modifiers(event.key.keysym.mod),
               SdlKeys::Source(event.key.keysym));
}

void SdlDriver::HandleDrop(DisplayServer& server, SDL_Event& event) {
    const WindowId id = KitWindow(event.drop.windowID);
    char* file = event.drop.file;
    switch (event.type) {
        case SDL_DROPBEGIN:
            drops_[id].clear();
            break;
        case SDL_DROPFILE:
            if (file != nullptr) drops_[id].emplace_back(file);
            break;
        case SDL_DROPCOMPLETE: {
            auto found = drops_.find(id);
            if (found == drops_.end()) break;
            std::vector<std::string> paths = std::move(found->second);
            drops_.erase(found);
            if (id != kNoWindow && !paths.empty()) server.FilesDropped(id, paths);
            break;
        }
        default:
            break;  // text drops mean nothing to the kit
    }
    Sdl().free(file);
}

bool SdlDriver::CompositorLost() const {
    // The connection is asked through a window; all share it.
    return windows_.begin() != windows_.end() && windows_.begin()->second->CompositorLost();
}

WindowId SdlDriver::KitWindow(uint32_t native_id) const {
    for (const auto& [id, native] : windows_) {
        if (native->NativeId() == native_id) return id;
    }
    return kNoWindow;
}

const SdlWindow* SdlDriver::NativeOf(uint32_t native_id) const {
    return KitWindow(native_id) == kNoWindow ? nullptr : Native(KitWindow(native_id));
}

SdlWindow* SdlDriver::Native(WindowId id) const { return windows_.Find(id); }

bool SdlDriver::PrepareWait(pollfd* display) {
    // Events read off the socket while presenting would not wake poll().
    Sdl().PumpEvents();
    if (Sdl().HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return false;
    // Every window shares SDL's one connection; before the first there is
    // nothing to read.
    const int socket =
        windows_.begin() != windows_.end() ? windows_.begin()->second->DisplaySocket() : -1;
    *display = {socket, POLLIN, 0};
    return true;
}

int SdlDriver::NextTimerMs() const {
    // SDL repeats a held key itself on Wayland, as it reads the socket.
    return wayland_ && keys_held_ > 0 ? kHeldKeyPumpMs : -1;
}

void SdlDriver::DestroyWindows() {
    windows_.Clear();
    drops_.clear();
    if (icon_ != nullptr) Sdl().FreeSurface(icon_);
    icon_ = nullptr;
}

void SdlDriver::Disconnect() {
    DestroyWindows();
    watching_settings_ = false;
    keys_held_ = 0;
    if (started_) Sdl().Quit();
    started_ = false;
}

}  // namespace kit::server
