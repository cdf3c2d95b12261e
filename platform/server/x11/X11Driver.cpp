#include "X11Driver.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/shm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "DesktopSupport.h"
#include "DisplayScale.h"
#include "DriverRegistry.h"
#include "Fonts.h"
#include "KeySyms.h"
#include "Resources.h"
#include "StartupNotice.h"
#include "Translate.h"

namespace kit::server {

using desktop::IsSet;
using desktop::NoDisplayMessage;
using desktop::ProgramName;

namespace {

constexpr uint32_t kPrimaryButton = 1;    // B_PRIMARY_MOUSE_BUTTON
constexpr uint8_t kLeftButton = 1;        // X's button 1
// Example: a client message is type 33; sent by another client it arrives as 161, and 161 & 0x7F
// is 33 again.
constexpr uint8_t kEventTypeMask = 0x7F;  // the top bit marks events sent by clients
constexpr uint8_t kBadWindow = 3, kBadDrawable = 9;
constexpr uint32_t kRedMask = 0xFF0000, kGreenMask = 0xFF00, kBlueMask = 0xFF;
constexpr uint8_t kPixelBits = 32;
constexpr uint32_t kResourceLongs = 1 << 16;  // the resource database: up to 256 KiB
// Indexed by the core protocol's error code, so the order is fixed: entry 3 is BadWindow and entry
// 9 BadDrawable, matching the two constants above. Codes from 18 up have no entry here and are
// printed as numbers.
constexpr const char* kCoreErrors[] = {
    "Success",   "BadRequest", "BadValue",    "BadWindow",   "BadPixmap", "BadAtom",
    "BadCursor", "BadFont",    "BadMatch",    "BadDrawable", "BadAccess", "BadAlloc",
    "BadColor",  "BadGC",      "BadIDChoice", "BadName",     "BadLength", "BadImplementation"};

// The executable's path, for messages; the link itself where it cannot be read.
std::string SelfPath() {
    constexpr const char* kSelf = "/proc/self/exe";
    char path[PATH_MAX];
    const ssize_t length = readlink(kSelf, path, sizeof path);
    // readlink adds no terminating zero and cuts a long path silently. A result that fills the
    // buffer may therefore be cut, and counts as unreadable.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof path) return kSelf;
    return std::string(path, static_cast<size_t>(length));
}

// The renderer's pixels go to the screen as they are: 32-bit pixels with
// red, green and blue in the low three bytes.
bool PixelsFit(const xcb_setup_t* setup, const xcb_screen_t* screen) {
    // Depth and storage size differ: a 24-bit screen may keep its pixels in 24 or 32 bits, and
    // only the latter matches the renderer's layout.
    bool format = false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth == screen->root_depth) format = it.data->bits_per_pixel == kPixelBits;
    }
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem;
         xcb_depth_next(&depths)) {
        for (auto v = xcb_depth_visuals_iterator(depths.data); v.rem; xcb_visualtype_next(&v)) {
            // Windows are judged by the root's visual alone; a fitting visual elsewhere on the
            // screen does not count.
            if (v.data->visual_id != screen->root_visual) continue;
            return format && v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                   v.data->red_mask == kRedMask && v.data->green_mask == kGreenMask &&
                   v.data->blue_mask == kBlueMask;
        }
    }
    return false;
}

// Whether the screen has true colour at all; SDL converts for those whose
// pixels this driver cannot take as they are.
bool HasTrueColour(const xcb_screen_t* screen) {
    if (screen->root_depth < desktop::kMinScreenDepth) return false;
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem;
         xcb_depth_next(&depths)) {
        for (auto v = xcb_depth_visuals_iterator(depths.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == screen->root_visual)
                return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR ||
                       v.data->_class == XCB_VISUAL_CLASS_DIRECT_COLOR;
        }
    }
    return false;
}

// A window manager that follows the EWMH convention keeps a window id in this property on the
// root. No reply, another type or an empty value all count as no window manager. The answer costs
// a round trip.
bool HasWindowManager(xcb_connection_t* c, xcb_window_t root, xcb_atom_t check) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool found = reply != nullptr && reply->type == XCB_ATOM_WINDOW &&
                       xcb_get_property_value_length(reply) > 0;
    std::free(reply);
    return found;
}

void ReportError(const xcb_generic_error_t& error) {
    // Errors arrive after the request that caused them: one about a window
    // that has just gone (an alert closed a moment earlier) means nothing.
    if (error.error_code == kBadWindow || error.error_code == kBadDrawable) return;
    constexpr size_t kNamed = sizeof kCoreErrors / sizeof kCoreErrors[0];
    const std::string what = error.error_code < kNamed
                                 ? kCoreErrors[error.error_code]
                                 : "error " + std::to_string(error.error_code);
    std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(),
                 pentova::format(pentova::tr("X error ignored: %s (request %d)"), what.c_str(),
                                 error.major_code)
                     .c_str());
}

std::unique_ptr<Driver> CreateX11Driver() { return std::make_unique<X11Driver>(); }

// Before the SDL driver: where an X server answers, this one serves it.
constexpr int kOrder = 50;
// The initialiser is what matters: it registers the driver before main runs. The constant itself
// is never read, hence maybe_unused.
[[maybe_unused]] const bool kRegistered =
    DriverRegistry::Add({"x11", kOrder, true, &CreateX11Driver});

}  // namespace

X11Driver::~X11Driver() { Shutdown(); }

status_t X11Driver::Available(bool chosen, std::string* error) {
    // Where there is no X server it gives way, saying nothing unless chosen,
    // so that SDL serves Wayland and names what is missing.
    if (!IsSet("DISPLAY")) {
        if (chosen && error) *error = NoDisplayMessage(pentova::tr("DISPLAY is not set"));
        return B_ERROR;
    }
    display_name_ = std::getenv("DISPLAY");
    return B_OK;
}

status_t X11Driver::Connect(DisplayServer& server, bool chosen, std::string* error) {
    if (const status_t status = ConnectServer(chosen, error); status != B_OK) return status;
    context_.scale = DesktopScale();
    server.SetScale(context_.scale);
    if (const status_t status = LoadIcon(error); status != B_OK) return status;
    context_.startup_id = desktop::TakeLaunchId(desktop::kStartupIdVariable);
    return B_OK;
}

status_t X11Driver::ConnectServer(bool chosen, std::string* error) {
    int screen_number = 0;
    connection_ = xcb_connect(nullptr, &screen_number);
    if (xcb_connection_has_error(connection_)) {
        if (chosen && error)
            *error = NoDisplayMessage(pentova::format(
                pentova::tr("no X server answers at DISPLAY=%s"), display_name_.c_str()));
        return B_ERROR;
    }
    xcb_prefetch_extension_data(connection_, &xcb_shm_id);
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    auto screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screen_number && screens.rem; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) {
        if (chosen && error)
            *error = NoDisplayMessage(
                pentova::format(pentova::tr("DISPLAY=%s has no screen"), display_name_.c_str()));
        return B_ERROR;
    }
    if (!HasTrueColour(screens.data)) {
        // No driver can draw here: said even when not chosen, and sdl says the same.
        if (error) *error = desktop::NoTrueColourMessage(display_name_, screens.data->root_depth);
        return B_ERROR;
    }
    if (!PixelsFit(setup, screens.data)) {
        // Other true colours are SDL's to convert for.
        if (chosen && error)
            *error = ProgramName() + ": " +
                     pentova::format(pentova::tr("the x11 driver draws only on 24-bit screens and "
                                                 "the one at DISPLAY=%s has %d-bit colour; use "
                                                 "KIT_DRIVER=sdl, which converts"),
                                     display_name_.c_str(), int{screens.data->root_depth});
        return B_ERROR;
    }
    if (!atoms_.Intern(connection_)) {
        if (chosen && error)
            *error = NoDisplayMessage(
                pentova::format(pentova::tr("the X server at DISPLAY=%s stopped answering"),
                                display_name_.c_str()));
        return B_ERROR;
    }
    keyboard_.Attach(connection_);
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection_, &xcb_shm_id);
    context_.connection = connection_;
    context_.screen = screens.data;
    context_.atoms = &atoms_;
    context_.shm = shm != nullptr && shm->present;
    context_.window_manager =
        HasWindowManager(connection_, screens.data->root, atoms_.net_supporting_wm_check);
    drop_ = std::make_unique<X11Drop>(connection_, atoms_);
    // The desktop's settings (Xft.dpi) change on the root window's resources.
    const uint32_t root_events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection_, screens.data->root, XCB_CW_EVENT_MASK, &root_events);
    return B_OK;
}

status_t X11Driver::LoadIcon(std::string* error) {
    // Read once: the same section says whether it is damaged and holds the icon.
    storage::Resources resources;
    if (resources.SetTo(SelfPath()) == B_BAD_DATA) {
        if (error)
            *error = ProgramName() + ": " +
                     pentova::format(pentova::tr("its resources are damaged (%s); reinstall it"),
                                     resources.Error().c_str());
        return B_ERROR;
    }
    std::vector<uint32_t> argb;
    int size = 0;
    if (resources.GetAppIcon(&argb, &size) != B_OK || size <= 0 ||
        argb.size() < static_cast<size_t>(size) * static_cast<size_t>(size))
        return B_OK;  // an executable without an icon gets the desktop's default
    context_.icon = {static_cast<uint32_t>(size), static_cast<uint32_t>(size)};
    context_.icon.insert(context_.icon.end(), argb.begin(),
                         argb.begin() + static_cast<ptrdiff_t>(size) * size);
    return B_OK;
}

render::DeviceScale X11Driver::DesktopScale() {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, context_.screen->root, XCB_ATOM_RESOURCE_MANAGER,
                         XCB_ATOM_STRING, 0, kResourceLongs),
        nullptr);
    std::optional<double> dpi;
    if (reply != nullptr) {
        dpi = DisplayScale::XftDpi(
            std::string_view(static_cast<const char*>(xcb_get_property_value(reply)),
                             static_cast<size_t>(xcb_get_property_value_length(reply))));
        std::free(reply);
    }
    return DisplayScale::FromSettings(std::getenv("GDK_SCALE"), dpi);
}

std::optional<ProgramExit> X11Driver::ReadInput(DisplayServer& server) {
    if (pending_ != nullptr) {
        HandleEvent(server, pending_);
        std::free(pending_);
        pending_ = nullptr;
    }
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        HandleEvent(server, event);
        std::free(event);
    }
    return std::nullopt;
}

std::optional<ProgramExit> X11Driver::Lost() {
    if (connection_ == nullptr || !xcb_connection_has_error(connection_)) return std::nullopt;
    return LostDisplay();
}

ProgramExit X11Driver::LostDisplay() const {
    return desktop::Fatal(pentova::format(
        pentova::tr("lost its connection to the X server at DISPLAY=%s; start it again"),
        display_name_.c_str()));
}

std::optional<ProgramExit> X11Driver::SyncWindows(const std::vector<WindowState>& windows) {
    std::string error;
    if (windows_.Sync(
            windows,
            [this](const WindowState& w, X11Window* parent, std::unique_ptr<X11Window>* native,
                   std::string* why) {
                return X11Window::Create(context_, w, parent, native, why);
            },
            &error) == B_OK)
        return std::nullopt;
    if (xcb_connection_has_error(connection_)) return LostDisplay();
    return desktop::Fatal(error);
}

std::optional<ProgramExit> X11Driver::PresentWindow(const WindowState& window, bool* shown) {
    X11Window* native = Native(window.id);
    if (native != nullptr && native->NeedsPresent(window.generation))
        *shown = native->Present(window);
    return std::nullopt;
}

std::optional<ProgramExit> X11Driver::AwaitShown() {
    // The pixels have reached the server once it answers.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    return std::nullopt;
}

void X11Driver::HandleEvent(DisplayServer& server, const xcb_generic_event_t* event) {
    switch (event->response_type & kEventTypeMask) {
        case 0:
            ReportError(*reinterpret_cast<const xcb_generic_error_t*>(event));
            break;
        case XCB_EXPOSE: {
            const auto* e = reinterpret_cast<const xcb_expose_event_t*>(event);
            if (X11Window* native = Native(KitWindow(e->window)))
                native->Expose({e->x, e->y, e->x + e->width - 1, e->y + e->height - 1});
            break;
        }
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE: {
            const auto* e = reinterpret_cast<const xcb_button_press_event_t*>(event);
            const WindowId id = KitWindow(e->event);
            X11Window* native = Native(id);
            if (native == nullptr || e->detail != kLeftButton) break;
            if ((event->response_type & kEventTypeMask) == XCB_BUTTON_PRESS) {
                server.MouseDown(id, native->Logical(e->event_x), native->Logical(e->event_y),
                                 kPrimaryButton, X11Keyboard::Modifiers(e->state));
                BringBackModal(server, id, e->time);
            } else {
                server.MouseUp(id, native->Logical(e->event_x), native->Logical(e->event_y),
                               X11Keyboard::Modifiers(e->state));
            }
            break;
        }
        case XCB_MOTION_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_motion_notify_event_t*>(event);
            const WindowId id = KitWindow(e->event);
            X11Window* native = Native(id);
            if (native == nullptr) break;
            server.MouseMoved(id, native->Logical(e->event_x), native->Logical(e->event_y),
                              (e->state & XCB_BUTTON_MASK_1) ? kPrimaryButton : 0);
            break;
        }
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: {
            const auto* e = reinterpret_cast<const xcb_key_press_event_t*>(event);
            const WindowId id = KitWindow(e->event);
            if (id == kNoWindow) break;
            const uint32_t keysym = keyboard_.Keysym(e->detail, e->state);
            server.Key(id, (event->response_type & kEventTypeMask) == XCB_KEY_PRESS,
                       KeyForKeysym(keysym), X11Keyboard::Modifiers(e->state),
                       KeySource{keysym, e->detail, e->state});
            break;
        }
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT: {
            // Keyboard grabs (a window manager's Alt+Tab) and the pointer's
            // passing focus leave the window's own state as it was.
            const auto* e = reinterpret_cast<const xcb_focus_in_event_t*>(event);
            if (e->mode == XCB_NOTIFY_MODE_GRAB || e->mode == XCB_NOTIFY_MODE_UNGRAB ||
                e->detail == XCB_NOTIFY_DETAIL_POINTER || e->detail == XCB_NOTIFY_DETAIL_INFERIOR)
                break;
            const WindowId id = KitWindow(e->event);
            if (id == kNoWindow) break;
            const bool in = (event->response_type & kEventTypeMask) == XCB_FOCUS_IN;
            server.WindowActivated(id, in);
            if (in) BringBackModal(server, id, XCB_CURRENT_TIME);
            break;
        }
        case XCB_CLIENT_MESSAGE:
            HandleMessage(server, *reinterpret_cast<const xcb_client_message_event_t*>(event));
            break;
        case XCB_SELECTION_NOTIFY: {
            xcb_window_t window = XCB_WINDOW_NONE;
            std::vector<std::string> paths;
            if (drop_->HandleSelection(
                    *reinterpret_cast<const xcb_selection_notify_event_t*>(event), &window,
                    &paths) &&
                KitWindow(window) != kNoWindow && !paths.empty())
                server.FilesDropped(KitWindow(window), paths);
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (X11Window* native = Native(KitWindow(e->window))) {
                native->Mapped();
                EndStartupNotice(e->window);
            }
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (e->window == context_.screen->root && e->atom == XCB_ATOM_RESOURCE_MANAGER)
                FollowScale(server);
            break;
        }
        case XCB_MAPPING_NOTIFY:
            keyboard_.MappingChanged();
            break;
        default:
            if (keyboard_.IsMapChange(event)) keyboard_.MappingChanged();
            break;
    }
}

void X11Driver::FollowScale(DisplayServer& server) {
    const render::DeviceScale scale = DesktopScale();
    if (scale == context_.scale) return;
    // Windows keep their logical size: each gets its device pixels afresh
    // and paints its frame at the new scale.
    context_.scale = scale;
    server.SetScale(scale);
    for (const auto& [id, window] : windows_) window->Rescale();
}

void X11Driver::BringBackModal(const DisplayServer& server, WindowId id, xcb_timestamp_t time) {
    if (X11Window* modal = windows_.ModalAwayFrom(server, id)) modal->BringBack(time, Native(id));
}

void X11Driver::HandleMessage(DisplayServer& server, const xcb_client_message_event_t& event) {
    const WindowId id = KitWindow(event.window);
    if (id == kNoWindow) return;
    if (event.type == atoms_.wm_protocols && event.data.data32[0] == atoms_.wm_delete_window) {
        server.CloseRequested(id);
        return;
    }
    if (event.type == atoms_.wm_protocols && event.data.data32[0] == atoms_.net_wm_ping) {
        // Answered from the main loop, so a manager sees a program that still runs.
        xcb_client_message_event_t pong = event;
        pong.window = context_.screen->root;
        xcb_send_event(connection_, 0, context_.screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&pong));
        xcb_flush(connection_);
        return;
    }
    drop_->HandleMessage(event);
}

void X11Driver::EndStartupNotice(xcb_window_t window) {
    if (context_.startup_id.empty()) return;
    const std::string message = desktop::StartupRemoveMessage(context_.startup_id);
    context_.startup_id.clear();
    bool first = true;
    for (const auto& chunk : desktop::StartupInfoChunks(message)) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = window;
        event.type = first ? atoms_.net_startup_info_begin : atoms_.net_startup_info;
        std::copy(chunk.begin(), chunk.end(), event.data.data8);
        xcb_send_event(connection_, 0, context_.screen->root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
        first = false;
    }
    xcb_flush(connection_);
}

// A linear search from X's window id to the kit's. kNoWindow is the answer for ids not in the
// list, and callers must test for it.
WindowId X11Driver::KitWindow(xcb_window_t native) const {
    for (const auto& [id, window] : windows_) {
        if (window->Id() == native) return id;
    }
    return kNoWindow;
}

// The opposite lookup, from kit id to native window; callers check the result for null.
X11Window* X11Driver::Native(WindowId id) const { return windows_.Find(id); }

bool X11Driver::PrepareWait(pollfd* display) {
    if (pending_ != nullptr) return false;
    // Events already read off the socket would not wake poll().
    pending_ = xcb_poll_for_queued_event(connection_);
    if (pending_ != nullptr) return false;
    *display = {xcb_get_file_descriptor(connection_), POLLIN, 0};
    return true;
}

void X11Driver::Disconnect() {
    windows_.Clear();
    std::free(pending_);
    pending_ = nullptr;
    drop_.reset();
    if (connection_ != nullptr) xcb_disconnect(connection_);
    connection_ = nullptr;
}

}  // namespace kit::server
