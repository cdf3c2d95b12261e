#include "X11Hints.h"

#include <SDL_syswm.h>
#include <errno.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>

#include "XlibLibrary.h"
#endif

#include "DesktopSupport.h"
#include "MotifHints.h"
#include "SdlLibrary.h"
#include "StartupNotice.h"
#include "Translate.h"
#include "X11Names.h"

namespace kit::server {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

constexpr int kPropertyFormat = 32;  // longs
constexpr int kTextFormat = 8;       // bytes
constexpr const char* kSdlWmClass = "SDL_VIDEO_X11_WMCLASS";

// The X11 display and window behind an SDL window, when SDL runs on X11.
bool X11Handles(SDL_Window* window, Display** display, Window* xwindow) {
    if (!XlibLibrary::Loaded()) return false;
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!Sdl().GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
    *display = wm.info.x11.display;
    *xwindow = wm.info.x11.window;
    return true;
}

// Whether a window manager runs: EWMH ones name their check window on the root.
bool HasWindowManager(Display* display) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const Atom check = Xlib().InternAtom(display, x11names::kNetSupportingWmCheck, False);
    const bool found =
        Xlib().GetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                 &type, &format, &count, &left, &data) == Success &&
        type == XA_WINDOW && count == 1;
    if (data != nullptr) Xlib().Free(data);
    return found;
}

}  // namespace
#endif

void RestrictWindowFunctions(SDL_Window* window, const WindowFunctions& functions) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Handles(window, &display, &xwindow)) return;
    // Xlib reads format-32 items as longs.
    const MotifHints::Fields fields = MotifHints::For(functions);
    unsigned long hints[MotifHints::kLongs] = {};
    std::copy(fields.begin(), fields.end(), hints);
    Atom atom = Xlib().InternAtom(display, x11names::kMotifWmHints, False);
    Xlib().ChangeProperty(display, xwindow, atom, atom, kPropertyFormat, PropModeReplace,
                          reinterpret_cast<unsigned char*>(hints), MotifHints::kLongs);
    Xlib().Flush(display);
#else
    (void)window;
    (void)functions;
#endif
}

void KeepContentInPlace(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Handles(window, &display, &xwindow)) return;
    XSizeHints* hints = Xlib().AllocSizeHints();
    if (hints == nullptr) return;
    long supplied = 0;
    // SDL's own hints (position, fixed size) stay; it also reads them back
    // before each change, so the gravity survives later resizes.
    if (Xlib().GetWMNormalHints(display, xwindow, hints, &supplied) == 0) hints->flags = 0;
    // The program placed the window, no user did: SDL's USPosition becomes
    // PPosition, so a window manager may place it after all.
    if ((hints->flags & USPosition) != 0) hints->flags = (hints->flags & ~USPosition) | PPosition;
    hints->flags |= PWinGravity;
    hints->win_gravity = StaticGravity;
    Xlib().SetWMNormalHints(display, xwindow, hints);
    Xlib().Free(hints);
    Xlib().Flush(display);
#else
    (void)window;
#endif
}

void MarkAsModalDialog(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Handles(window, &display, &xwindow)) return;
    Atom dialog = Xlib().InternAtom(display, x11names::kNetWmWindowTypeDialog, False);
    Xlib().ChangeProperty(
        display, xwindow, Xlib().InternAtom(display, x11names::kNetWmWindowType, False), XA_ATOM,
        kPropertyFormat, PropModeReplace, reinterpret_cast<unsigned char*>(&dialog), 1);
    // Before mapping the client owns _NET_WM_STATE; added to what SDL put there.
    Atom modal = Xlib().InternAtom(display, x11names::kNetWmStateModal, False);
    Xlib().ChangeProperty(
        display, xwindow, Xlib().InternAtom(display, x11names::kNetWmState, False), XA_ATOM,
        kPropertyFormat, PropModeAppend, reinterpret_cast<unsigned char*>(&modal), 1);
    Xlib().Flush(display);
#else
    (void)window;
#endif
}

void ReturnFocus(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Handles(window, &display, &xwindow) || HasWindowManager(display)) {
        Sdl().RaiseWindow(window);  // X11: _NET_ACTIVE_WINDOW, the manager's to grant
        return;
    }
    XWindowAttributes attributes;
    if (Xlib().GetWindowAttributes(display, xwindow, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
        return;  // focus on an unmapped window is an error
    }
    Xlib().RaiseWindow(display, xwindow);
    Xlib().SetInputFocus(display, xwindow, RevertToParent, CurrentTime);
    Xlib().Flush(display);
#else
    Sdl().RaiseWindow(window);
#endif
}

void EndStartupNotice(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Handles(window, &display, &xwindow)) return;
    const std::string id = desktop::TakeLaunchId(desktop::kStartupIdVariable);
    if (id.empty()) return;
    Xlib().ChangeProperty(
        display, xwindow, Xlib().InternAtom(display, desktop::kNetStartupId, False),
        Xlib().InternAtom(display, x11names::kUtf8String, False), kTextFormat, PropModeReplace,
        reinterpret_cast<const unsigned char*>(id.data()), static_cast<int>(id.size()));
    const Window root = DefaultRootWindow(display);
    bool first = true;
    for (const auto& chunk : desktop::StartupInfoChunks(desktop::StartupRemoveMessage(id))) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.display = display;
        event.xclient.window = xwindow;
        event.xclient.format = kTextFormat;
        event.xclient.message_type = Xlib().InternAtom(
            display, first ? desktop::kNetStartupInfoBegin : desktop::kNetStartupInfo, False);
        std::copy(chunk.begin(), chunk.end(), event.xclient.data.b);
        Xlib().SendEvent(display, root, False, PropertyChangeMask, &event);
        first = false;
    }
    Xlib().Flush(display);
#else
    (void)window;
#endif
}

void SetUtf8Title(SDL_Window* window, const char* title) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Handles(window, &display, &xwindow)) return;
    // WM_NAME too, with the same bytes, as the x11 driver writes it: SDL's
    // own WM_NAME is the title taken for Latin-1.
    const Atom utf8 = Xlib().InternAtom(display, x11names::kUtf8String, False);
    for (const Atom name : {Xlib().InternAtom(display, x11names::kNetWmName, False), XA_WM_NAME}) {
        Xlib().ChangeProperty(display, xwindow, name, utf8, kTextFormat, PropModeReplace,
                              reinterpret_cast<const unsigned char*>(title),
                              static_cast<int>(std::strlen(title)));
    }
    Xlib().Flush(display);
#else
    (void)window;
    (void)title;
#endif
}

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

constexpr size_t kErrorTextSize = 256;

int ReportXError(Display* display, XErrorEvent* event) {
    if (event->error_code == BadWindow || event->error_code == BadDrawable) return 0;
    char text[kErrorTextSize] = {};
    Xlib().GetErrorText(display, event->error_code, text, sizeof text);
    std::fprintf(
        stderr, "%s: %s\n", program_invocation_short_name,
        pentova::format(pentova::tr("X error ignored: %s (request %d)"), text, event->request_code)
            .c_str());
    return 0;
}

std::atomic<bool> display_lost{false};
std::atomic<Display*> display_in_hand{nullptr};

// Xlib's own handler says so in two lines and ends the program. This one
// notes the loss, for the driver to hand back from its Pump.
int NoteLostDisplay(Display* display) {
    display_lost.store(true);
    if (display == display_in_hand.load()) return 0;  // LeaveLostDisplay returns too
    // Xlib would end the program right after this handler on a connection
    // without an exit handler of ours (SDL's second one, or before the first
    // window): the one place the driver cannot hand the exit back.
    const ProgramExit lost = *LostXDisplay();
    std::fprintf(stderr, "%s\n", lost.message.c_str());
    std::fflush(nullptr);
    std::_Exit(lost.status);
}

// With it Xlib returns to SDL after a lost connection instead of ending the
// program; its calls on that connection then do nothing.
void LeaveLostDisplay(Display* /*display*/, void* /*data*/) {}

}  // namespace
#endif

void SetWindowClass(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (desktop::IsSet(kSdlWmClass) || !X11Handles(window, &display, &xwindow)) return;
    const std::string name = desktop::ProgramName();
    const std::string wm_class = name + '\0' + name + '\0';
    Xlib().ChangeProperty(display, xwindow, XA_WM_CLASS, XA_STRING, kTextFormat, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(wm_class.data()),
                          static_cast<int>(wm_class.size()));
#else
    (void)window;
#endif
}

status_t KeepXErrorsNonFatal(std::string* error) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (const status_t status = XlibLibrary::Load(error); status != B_OK) return status;
    Xlib().SetErrorHandler(ReportXError);
    Xlib().SetIOErrorHandler(NoteLostDisplay);
#else
    (void)error;
#endif
    return B_OK;
}

int XScreenDepth() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!XlibLibrary::Loaded()) return 0;
    Display* display = Xlib().OpenDisplay(nullptr);
    if (display == nullptr) return 0;
    const int depth = DefaultDepth(display, DefaultScreen(display));
    Xlib().CloseDisplay(display);
    return depth;
#else
    return 0;
#endif
}

void HandLostDisplayBack(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    // Set for every window: no request, and a display SDL opened afresh
    // (after SDL_Quit) may have the address of the one before.
    if (!X11Handles(window, &display, &xwindow)) return;
    Xlib().SetIOErrorExitHandler(display, LeaveLostDisplay, nullptr);
    display_in_hand.store(display);
#else
    (void)window;
#endif
}

bool WatchDesktopSettings(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Handles(window, &display, &xwindow)) return false;
    const Window root = DefaultRootWindow(display);
    // Added to what SDL's connection already asks of the root.
    XWindowAttributes attributes;
    long mask = PropertyChangeMask;
    if (Xlib().GetWindowAttributes(display, root, &attributes)) mask |= attributes.your_event_mask;
    Xlib().SelectInput(display, root, mask);
    Xlib().Flush(display);
    return true;
#else
    (void)window;
    return false;
#endif
}

bool DesktopSettingsChanged(const SDL_SysWMmsg* message) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& event = message->msg.x11.event;
    return event.type == PropertyNotify && event.xproperty.atom == XA_RESOURCE_MANAGER &&
           event.xproperty.window == DefaultRootWindow(event.xproperty.display);
#else
    (void)message;
    return false;
#endif
}

std::optional<ProgramExit> LostXDisplay() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!display_lost.load()) return std::nullopt;
    return desktop::Fatal(pentova::format(
        pentova::tr("lost its connection to the X server at DISPLAY=%s; start it again"),
        desktop::Value("DISPLAY").c_str()));
#else
    return std::nullopt;
#endif
}

}  // namespace kit::server
