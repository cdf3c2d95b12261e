#include "X11Window.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "FrameDamage.h"
#include "MotifHints.h"
#include "Renderer.h"
#include "Translate.h"
#include "WindowFunctions.h"
#include "WindowPlacement.h"

namespace kit::server {

namespace {

constexpr int kMinSide = 1;
constexpr uint8_t kFormatLongs = 32;
constexpr uint8_t kFormatBytes = 8;

// WM_NORMAL_HINTS: the 18 longs of ICCCM's WM_SIZE_HINTS.
enum SizeHintField { kFlags, kX, kY, kWidth, kHeight, kMinW, kMinH, kMaxW, kMaxH, kGravity = 17 };
constexpr int kSizeHintLongs = 18;
constexpr uint32_t kPPosition = 4, kPSize = 8, kPMinSize = 16, kPMaxSize = 32, kPWinGravity = 512;
constexpr uint32_t kStaticGravity = 10;
// WM_HINTS: takes the focus, starts in the normal state.
constexpr uint32_t kWmHints[9] = {1 | 2, 1, 1, 0, 0, 0, 0, 0, 0};
constexpr int kWmHintsLongs = 9;
constexpr uint32_t kEvents = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS |
                             XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS |
                             XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                             XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE;
constexpr uint32_t kXdndVersion = 5;
constexpr uint32_t kWorkAreaLongs = 4;  // x, y, width, height

// X refuses a window with a side of zero, so an empty or negative extent becomes 1. Callers
// multiply by the scale afterwards: an extent of 0 at scale 2 gives 2 pixels.
int SideOf(int32_t extent) { return std::max<int>(kMinSide, extent); }

// Device pixels of a logical extent, as the renderer lays them.
int DeviceSide(render::DeviceScale scale, int32_t extent) {
    return static_cast<int>(scale.Length(SideOf(extent)));
}

// The device pixels the renderer paints for a logical area.
render::Rect DeviceArea(render::DeviceScale scale, const render::Rect& area) {
    const auto at = [scale](int32_t x) { return static_cast<int32_t>(scale.Start(x)); };
    return {at(area.left), at(area.top), at(area.right + 1) - 1, at(area.bottom + 1) - 1};
}

// The screen less the desktop's panels, as the window manager publishes it
// (the first desktop's); the whole screen where none does.
ScreenArea WorkArea(const X11Context& context) {
    xcb_connection_t* c = context.connection;
    const ScreenArea screen{0, 0, context.screen->width_in_pixels,
                            context.screen->height_in_pixels};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, context.screen->root, context.atoms->net_workarea, XCB_ATOM_CARDINAL,
                         0, kWorkAreaLongs),
        nullptr);
    ScreenArea area = screen;
    // A property that is not set still gets a reply, with format 0, so the format and length are
    // checked before the four values are read.
    if (reply != nullptr && reply->format == kFormatLongs &&
        xcb_get_property_value_length(reply) >= static_cast<int>(kWorkAreaLongs * 4)) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        area = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                static_cast<int>(v[3])};
    }
    std::free(reply);
    return area;
}

// Count is in items of the given format, not in bytes: one atom of format 32 is a count of 1.
void Change(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
            uint8_t format, uint32_t count, const void* data) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, format, count, data);
}

}  // namespace

status_t X11Window::Create(const X11Context& context, const WindowState& state,
                           const X11Window* parent, std::unique_ptr<X11Window>* created,
                           std::string* error) {
    xcb_connection_t* c = context.connection;
    const WindowInfo& info = state.info;
    const render::DeviceScale scale = context.scale;
    const int width = DeviceSide(scale, info.frame.Width()),
              height = DeviceSide(scale, info.frame.Height());
    int x = static_cast<int>(scale.Start(info.frame.left)),
        y = static_cast<int>(scale.Start(info.frame.top));
    const bool over_parent = info.modal && parent != nullptr;
    if (over_parent) {
        // Centred on the parent's window, wherever the user moved it.
        xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, parent->window_, context.screen->root, 0, 0), nullptr);
        if (at != nullptr) {
            x = at->dst_x + (DeviceSide(scale, parent->info_.frame.Width()) - width) / 2;
            y = at->dst_y + (DeviceSide(scale, parent->info_.frame.Height()) - height) / 2;
            std::free(at);
        }
    }
    const ScreenArea placed = WindowPlacement::Fit({x, y, width, height}, WorkArea(context));
    x = placed.x;
    y = placed.y;
    const xcb_window_t window = xcb_generate_id(c);
    // No background: the server leaves the pixels alone and exposure repaints them.
    const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, XCB_GRAVITY_STATIC, kEvents};
    xcb_generic_error_t* failed = xcb_request_check(
        c, xcb_create_window_checked(
               c, XCB_COPY_FROM_PARENT, window, context.screen->root, static_cast<int16_t>(x),
               static_cast<int16_t>(y), static_cast<uint16_t>(width), static_cast<uint16_t>(height),
               0, XCB_WINDOW_CLASS_INPUT_OUTPUT, context.screen->root_visual,
               XCB_CW_BACK_PIXMAP | XCB_CW_BIT_GRAVITY | XCB_CW_EVENT_MASK, values));
    if (failed != nullptr) {
        if (error)
            *error = pentova::format(pentova::tr("the X server refused to create it (error %d)"),
                                     int{failed->error_code});
        std::free(failed);
        return B_NOT_ALLOWED;
    }
    std::unique_ptr<X11Window> native(new X11Window(context, window, info));
    native->image_ = X11Image::Create(c, width, height, context.screen->root_depth, context.shm);
    if (!native->image_) {
        if (error) *error = pentova::tr("out of memory for its pixels");
        return B_NO_MEMORY;
    }
    native->x_ = x;
    native->y_ = y;
    native->SetProperties(over_parent ? parent : nullptr);
    xcb_map_window(c, window);
    xcb_flush(c);
    *created = std::move(native);
    return B_OK;
}

X11Window::X11Window(const X11Context& context, xcb_window_t window, const WindowInfo& info)
    : context_(context), window_(window), gc_(xcb_generate_id(context.connection)), info_(info) {
    xcb_create_gc(context_.connection, gc_, window_, 0, nullptr);
}

// Each step here sends requests, so the connection must outlive the window. The flush gets the
// destruction to the server even if nothing else is sent afterwards.
X11Window::~X11Window() {
    image_.reset();
    xcb_free_gc(context_.connection, gc_);
    xcb_destroy_window(context_.connection, window_);
    xcb_flush(context_.connection);
}

void X11Window::SetProperties(const X11Window* parent) {
    xcb_connection_t* c = context_.connection;
    const X11Atoms& a = *context_.atoms;
    SetTitle(info_.title);
    // WM_CLASS, instance then class: the program's name for both, as SDL
    // writes it, so that docks tell the programs apart and each desktop
    // entry's StartupWMClass finds its own.
    const std::string name = program_invocation_short_name;
    const std::string wm_class = name + '\0' + name + '\0';
    Change(c, window_, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, kFormatBytes,
           static_cast<uint32_t>(wm_class.size()), wm_class.data());
    const uint32_t pid = static_cast<uint32_t>(getpid());
    Change(c, window_, a.net_wm_pid, XCB_ATOM_CARDINAL, kFormatLongs, 1, &pid);
    const xcb_atom_t protocols[] = {a.wm_delete_window, a.net_wm_ping};
    Change(c, window_, a.wm_protocols, XCB_ATOM_ATOM, kFormatLongs, 2, protocols);
    if (!context_.startup_id.empty()) {
        Change(c, window_, a.net_startup_id, a.utf8_string, kFormatBytes,
               static_cast<uint32_t>(context_.startup_id.size()), context_.startup_id.data());
    }
    Change(c, window_, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, kFormatLongs, kWmHintsLongs, kWmHints);
    Change(c, window_, a.xdnd_aware, XCB_ATOM_ATOM, kFormatLongs, 1, &kXdndVersion);
    if (!context_.icon.empty()) {
        Change(c, window_, a.net_wm_icon, XCB_ATOM_CARDINAL, kFormatLongs,
               static_cast<uint32_t>(context_.icon.size()), context_.icon.data());
    }
    SetSizeHints(info_);
    SetFunctions(info_);
    if (info_.modal) {
        Change(c, window_, a.net_wm_window_type, XCB_ATOM_ATOM, kFormatLongs, 1,
               &a.net_wm_window_type_dialog);
        Change(c, window_, a.net_wm_state, XCB_ATOM_ATOM, kFormatLongs, 1, &a.net_wm_state_modal);
    } else {
        Change(c, window_, a.net_wm_window_type, XCB_ATOM_ATOM, kFormatLongs, 1,
               &a.net_wm_window_type_normal);
    }
    if (parent != nullptr) {
        Change(c, window_, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, kFormatLongs, 1,
               &parent->window_);
    }
}

void X11Window::SetTitle(const std::string& title) {
    xcb_connection_t* c = context_.connection;
    const auto length = static_cast<uint32_t>(title.size());
    // UTF-8 for window managers, and the same bytes in WM_NAME for older tools.
    Change(c, window_, context_.atoms->net_wm_name, context_.atoms->utf8_string, kFormatBytes,
           length, title.data());
    Change(c, window_, XCB_ATOM_WM_NAME, context_.atoms->utf8_string, kFormatBytes, length,
           title.data());
}

void X11Window::SetSizeHints(const WindowInfo& info) {
    uint32_t hints[kSizeHintLongs] = {};
    const int width = DeviceSide(context_.scale, info.frame.Width()),
              height = DeviceSide(context_.scale, info.frame.Height());
    // The content goes where the frame says (static gravity); the manager
    // frames it. The program placed it, no user did: a manager may move it.
    hints[kFlags] = kPPosition | kPSize | kPWinGravity;
    hints[kX] = static_cast<uint32_t>(x_);
    hints[kY] = static_cast<uint32_t>(y_);
    hints[kWidth] = static_cast<uint32_t>(width);
    hints[kHeight] = static_cast<uint32_t>(height);
    hints[kGravity] = kStaticGravity;
    if (!Resizable(info)) {
        hints[kFlags] |= kPMinSize | kPMaxSize;
        hints[kMinW] = hints[kMaxW] = static_cast<uint32_t>(width);
        hints[kMinH] = hints[kMaxH] = static_cast<uint32_t>(height);
    }
    Change(context_.connection, window_, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
           kFormatLongs, kSizeHintLongs, hints);
}

void X11Window::SetFunctions(const WindowInfo& info) {
    const WindowFunctions allowed = WindowFunctions::Of(info);
    // The default needs no hint. Deleting it, rather than just returning, also takes back one
    // written for earlier flags.
    if (allowed == WindowFunctions{}) {
        xcb_delete_property(context_.connection, window_, context_.atoms->motif_wm_hints);
        return;
    }
    const MotifHints::Fields hints = MotifHints::For(allowed);
    Change(context_.connection, window_, context_.atoms->motif_wm_hints,
           context_.atoms->motif_wm_hints, kFormatLongs, MotifHints::kLongs, hints.data());
}

// The new image is made before the old one is let go, so a failure leaves the window with its old
// pixels. On success the new image holds nothing of the last frame; shown_ and dirty_ make the
// next Present paint all of it and keep Expose quiet until then.
bool X11Window::Resize(int width, int height) {
    auto image = X11Image::Create(context_.connection, width, height, context_.screen->root_depth,
                                  context_.shm);
    if (!image) return false;
    image_ = std::move(image);
    shown_.reset();
    dirty_ = true;
    return true;
}

void X11Window::Update(const WindowInfo& info) {
    xcb_connection_t* c = context_.connection;
    const WindowInfo before = info_;
    info_ = info;
    if (info.title != before.title) SetTitle(info.title);
    const render::DeviceScale scale = context_.scale;
    const int width = DeviceSide(scale, info.frame.Width()),
              height = DeviceSide(scale, info.frame.Height());
    const bool resized =
        info.frame.Width() != before.frame.Width() || info.frame.Height() != before.frame.Height();
    if (resized) {
        const uint32_t size[] = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
        xcb_configure_window(c, window_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        Resize(width, height);
    }
    // A modal window stays where it was placed over its parent.
    if (!info.modal &&
        (info.frame.left != before.frame.left || info.frame.top != before.frame.top)) {
        x_ = static_cast<int>(scale.Start(info.frame.left));
        y_ = static_cast<int>(scale.Start(info.frame.top));
        const uint32_t at[] = {static_cast<uint32_t>(x_), static_cast<uint32_t>(y_)};
        xcb_configure_window(c, window_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
    }
    if (resized || Resizable(info) != Resizable(before)) SetSizeHints(info);
    if (info.flags != before.flags || info.modal != before.modal) SetFunctions(info);
    xcb_flush(c);
}

void X11Window::Rescale() {
    const int width = DeviceSide(context_.scale, info_.frame.Width()),
              height = DeviceSide(context_.scale, info_.frame.Height());
    // The fixed size's hints first, or a manager holds the window to the old one.
    SetSizeHints(info_);
    const uint32_t size[] = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    xcb_configure_window(context_.connection, window_,
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    Resize(width, height);
    xcb_flush(context_.connection);
}

bool X11Window::Present(const WindowState& state) {
    std::shared_ptr<const render::DrawList> frame = state.frame;
    if (!frame) {
        auto blank = std::make_shared<render::DrawList>();
        blank->width = image_->Width();
        blank->height = image_->Height();
        frame = std::move(blank);
    }
    // The image keeps what was presented, so only the areas that changed are
    // painted and sent. Areas are logical; the image is in device pixels.
    const render::DeviceScale scale = state.frame ? context_.scale : render::DeviceScale(1);
    std::vector<render::Rect> areas;
    if (!dirty_ && shown_ && state.frame) {
        areas = render::FrameDamage(*shown_, *frame);
    } else {
        areas = {render::Rect{0, 0, frame->width - 1, frame->height - 1}};
    }
    image_->Sync();
    for (const render::Rect& area : areas) {
        render::Render(*frame, image_->Surface(), area, scale);
        image_->Put(window_, gc_, DeviceArea(scale, area));
    }
    image_->EndPuts();
    xcb_flush(context_.connection);
    dirty_ = false;
    presented_ = state.generation;
    shown_ = std::move(frame);
    return state.frame != nullptr;
}

// The area is in device pixels and goes to Put unscaled. Nothing is painted, as the image still
// holds the last frame.
void X11Window::Expose(const render::Rect& area) {
    if (!shown_) return;  // the first present paints everything anyway
    image_->Put(window_, gc_, area);
    image_->EndPuts();
    xcb_flush(context_.connection);
}

void X11Window::RegainFocus() { Activate(true); }

void X11Window::BringBack(xcb_timestamp_t time, const X11Window* from) {
    // A map request takes an iconic window back to normal (ICCCM 4.1.4).
    xcb_map_window(context_.connection, window_);
    Activate(true, time, from != nullptr ? from->window_ : xcb_window_t{XCB_WINDOW_NONE});
}

void X11Window::Mapped() {
    // A window manager focuses new windows itself, but an alert is asked for
    // by name; without one nobody would.
    if (info_.modal || !context_.window_manager) Activate(true);
}

void X11Window::Activate(bool focus_directly, xcb_timestamp_t time, xcb_window_t active) {
    xcb_connection_t* c = context_.connection;
    if (context_.window_manager) {
        // The manager's to grant: asked the way a pager asks.
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = kFormatLongs;
        event.window = window_;
        event.type = context_.atoms->net_active_window;
        event.data.data32[0] = 1;  // from an application
        // The user's own action, and the window it was in, let a manager
        // that prevents focus stealing grant it.
        event.data.data32[1] = time;
        event.data.data32[2] = active;
        xcb_send_event(c, 0, context_.screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(c);
        return;
    }
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, window_, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    if (focus_directly) {
        // Without a manager the focus of a destroyed window goes nowhere; only
        // a mapped window can take it.
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window_), nullptr);
        if (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window_, XCB_CURRENT_TIME);
        std::free(attributes);
    }
    xcb_flush(c);
}

}  // namespace kit::server
