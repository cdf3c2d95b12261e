#include "WaylandWindow.h"

#include <wayland-client.h>

#include <algorithm>
#include <utility>

#include "DisplayScale.h"
#include "FrameDamage.h"
#include "Renderer.h"
#include "Translate.h"
#include "WindowFunctions.h"
#include "fractional-scale-v1-client-protocol.h"
#include "gtk-shell-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-dialog-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace kit::server {

namespace {

constexpr int kMinSide = 1;
// Two buffers let one be painted while the compositor reads the other; a
// third covers a compositor that holds one longer.
constexpr size_t kMaxBuffers = 3;
// Commits made while the compositor has not yet shown the last one. One more
// than the one it is about to show lets a click's two frames (pressed, then
// what it did) reach the same repaint; beyond that the frame callback paces.
constexpr int kCommitsAhead = 1;

// Keeps an empty or inverted frame at 1 (0 and -5 both give 1), since the protocol rejects
// geometry and buffers without a positive size.
int SideOf(int32_t extent) { return std::max<int>(kMinSide, extent); }

// The bar into its rows; where the scale's rounding leaves it a row more
// than the renderer paints, that row repeats the bar's last.
void PaintTitle(const render::DrawList& bar, render::Image* rows, render::DeviceScale scale) {
    render::Render(bar, rows, scale);
    const int painted = std::min(rows->h, static_cast<int>(scale.Length(bar.height)));
    for (int y = std::max(painted, 1); y < rows->h; ++y)
        std::copy_n(rows->Row(painted - 1), rows->w, rows->Row(y));
}

bool Closable(const WindowInfo& info) { return WindowFunctions::Of(info).close; }

}  // namespace

status_t WaylandWindow::Create(WaylandContext& context, const WindowState& state,
                               const WaylandWindow* parent, std::unique_ptr<WaylandWindow>* created,
                               std::string* error) {
    std::unique_ptr<WaylandWindow> w(new WaylandWindow(context, state.id, state.info));
    w->surface_ = wl_compositor_create_surface(context.compositor);
    if (w->surface_ == nullptr) {
        if (error) *error = pentova::tr("the compositor refused a surface");
        return B_NOT_ALLOWED;
    }
    static const wl_surface_listener surface_events = {&WaylandWindow::Enter,
                                                       &WaylandWindow::Leave};
    wl_surface_add_listener(w->surface_, &surface_events, w.get());
    w->xdg_surface_ = xdg_wm_base_get_xdg_surface(context.wm_base, w->surface_);
    static const xdg_surface_listener surface_listener = {&WaylandWindow::Configure};
    xdg_surface_add_listener(w->xdg_surface_, &surface_listener, w.get());
    w->toplevel_ = xdg_surface_get_toplevel(w->xdg_surface_);
    static const xdg_toplevel_listener toplevel_listener = {
        &WaylandWindow::ToplevelConfigure, &WaylandWindow::ToplevelClose,
        &WaylandWindow::ToplevelBounds, &WaylandWindow::ToplevelCapabilities};
    xdg_toplevel_add_listener(w->toplevel_, &toplevel_listener, w.get());
    xdg_toplevel_set_title(w->toplevel_, state.info.title.c_str());
    xdg_toplevel_set_app_id(w->toplevel_, context.app_id.c_str());
    if (parent != nullptr) xdg_toplevel_set_parent(w->toplevel_, parent->toplevel_);
    if (parent != nullptr && state.info.modal) w->SayModal();
    if (context.decorations != nullptr) {
        w->decoration_ =
            zxdg_decoration_manager_v1_get_toplevel_decoration(context.decorations, w->toplevel_);
        static const zxdg_toplevel_decoration_v1_listener decoration_listener = {
            &WaylandWindow::DecorationConfigure};
        zxdg_toplevel_decoration_v1_add_listener(w->decoration_, &decoration_listener, w.get());
        // The compositor's frame would give an alert a minimise button, and
        // a minimised alert leaves its window answering nothing: alerts draw
        // the kit's bar, which has none.
        zxdg_toplevel_decoration_v1_set_mode(
            w->decoration_, state.info.modal ? ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE
                                             : ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    }
    if (context.viewporter != nullptr)
        w->viewport_ = wp_viewporter_get_viewport(context.viewporter, w->surface_);
    // A fractional scale needs the viewport: the buffer is then at the
    // device size and the viewport makes it the logical one.
    if (w->viewport_ != nullptr && context.fractional != nullptr) {
        w->fractional_ =
            wp_fractional_scale_manager_v1_get_fractional_scale(context.fractional, w->surface_);
        static const wp_fractional_scale_v1_listener fractional_listener = {
            &WaylandWindow::PreferredScale};
        wp_fractional_scale_v1_add_listener(w->fractional_, &fractional_listener, w.get());
    }
    w->SetGeometry();
    // The first commit carries no buffer: the compositor answers with the
    // configure that has to be acknowledged before anything is shown.
    wl_surface_commit(w->surface_);
    *created = std::move(w);
    return B_OK;
}

WaylandWindow::WaylandWindow(WaylandContext& context, WindowId id, const WindowInfo& info)
    : context_(context), id_(id), info_(info) {}

void WaylandWindow::SayModal() {
    // Before the first commit, so that the compositor places the dialog over
    // its parent when it first shows it (mutter centres a modal one there).
    if (context_.dialogs != nullptr) {
        dialog_ = xdg_wm_dialog_v1_get_xdg_dialog(context_.dialogs, toplevel_);
        xdg_dialog_v1_set_modal(dialog_);
    } else if (context_.gtk_shell != nullptr) {
        gtk_surface_ = gtk_shell1_get_gtk_surface(context_.gtk_shell, surface_);
        gtk_surface1_set_modal(gtk_surface_);
    }
}

WaylandWindow::~WaylandWindow() {
    if (dialog_ != nullptr) xdg_dialog_v1_destroy(dialog_);
    if (gtk_surface_ != nullptr) gtk_surface1_destroy(gtk_surface_);
    if (frame_callback_ != nullptr) wl_callback_destroy(frame_callback_);
    if (token_ != nullptr) xdg_activation_token_v1_destroy(token_);
    if (fractional_ != nullptr) wp_fractional_scale_v1_destroy(fractional_);
    if (viewport_ != nullptr) wp_viewport_destroy(viewport_);
    if (decoration_ != nullptr) zxdg_toplevel_decoration_v1_destroy(decoration_);
    if (toplevel_ != nullptr) xdg_toplevel_destroy(toplevel_);
    if (xdg_surface_ != nullptr) xdg_surface_destroy(xdg_surface_);
    if (surface_ != nullptr) wl_surface_destroy(surface_);
    buffers_.clear();
    wl_display_flush(context_.display);
}

int WaylandWindow::Width() const { return SideOf(info_.frame.Width()); }
int WaylandWindow::ContentHeight() const { return SideOf(info_.frame.Height()); }

SurfacePixels WaylandWindow::Pixels() const {
    return SurfacePixels(context_.scale, Width(), TitleHeight(), ContentHeight());
}

void WaylandWindow::SetGeometry() {
    const int width = Width(), height = ContentHeight() + TitleHeight();
    xdg_surface_set_window_geometry(xdg_surface_, 0, 0, width, height);
    // A fixed size says so, so that tiling compositors float the window and
    // none offers to maximise it.
    if (Resizable(info_)) {
        xdg_toplevel_set_min_size(toplevel_, 0, 0);
        xdg_toplevel_set_max_size(toplevel_, 0, 0);
    } else {
        xdg_toplevel_set_min_size(toplevel_, width, height);
        xdg_toplevel_set_max_size(toplevel_, width, height);
    }
    if (viewport_ != nullptr) wp_viewport_set_destination(viewport_, width, height);
    title_ = OwnTitle() ? TitleBar::Draw(width, info_.title, active_, Closable(info_)) : nullptr;
    owed_ = true;
}

void WaylandWindow::Update(const WindowInfo& info) {
    // Copied before info_ is overwritten, as the comparisons below need the old values. A change
    // of position alone does nothing, since a Wayland client cannot place its toplevels.
    const WindowInfo before = info_;
    info_ = info;
    if (info.title != before.title) xdg_toplevel_set_title(toplevel_, info.title.c_str());
    if (info.title != before.title || info.frame.Width() != before.frame.Width() ||
        info.frame.Height() != before.frame.Height() || info.flags != before.flags ||
        info.modal != before.modal)
        SetGeometry();
}

int WaylandWindow::OutputScale() const {
    int scale = 0;
    for (wl_output* output : outputs_) {
        const auto found = context_.output_scales.find(output);
        if (found != context_.output_scales.end()) scale = std::max(scale, found->second);
    }
    return scale;
}

std::optional<render::DeviceScale> WaylandWindow::WantedScale() const {
    if (preferred_) return preferred_;
    if (const int scale = OutputScale(); scale > 0) return render::DeviceScale(scale);
    return std::nullopt;
}

void WaylandWindow::PreferredScale(void* data, wp_fractional_scale_v1*, uint32_t scale) {
    static_cast<WaylandWindow*>(data)->preferred_ = DisplayScale::FromPreferred(scale);
}

void WaylandWindow::Rescale() {
    // Buffers of the old size go as they come free; everything is painted
    // and its damage told afresh.
    committed_content_.reset();
    committed_title_.reset();
    for (auto& buffer : buffers_) {
        buffer->content.reset();
        buffer->title.reset();
    }
    owed_ = true;
}

void WaylandWindow::Enter(void* data, wl_surface*, wl_output* output) {
    static_cast<WaylandWindow*>(data)->outputs_.push_back(output);
}

void WaylandWindow::Leave(void* data, wl_surface*, wl_output* output) {
    std::erase(static_cast<WaylandWindow*>(data)->outputs_, output);
}

void WaylandWindow::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (active) visited_ = true;
    if (OwnTitle()) title_ = TitleBar::Draw(Width(), info_.title, active_, Closable(info_));
}

// Without a pending callback a commit may go out at once. With one pending, commits_ahead_ at 0
// allows a single further commit; that raises it to 1, and the next waits for FrameDone. Something
// must also be due: a commit owed or a generation not yet presented.
bool WaylandWindow::NeedsPresent(uint64_t generation) const {
    return configured_ && (frame_callback_ == nullptr || commits_ahead_ < kCommitsAhead) &&
           (owed_ || generation != presented_);
}

status_t WaylandWindow::FreeBuffer(ShmBuffer** found, std::string* error) {
    *found = nullptr;
    const SurfacePixels layout = Pixels();
    const int width = layout.BufferWidth(), height = layout.BufferHeight();
    // Buffers of another size belong to a frame before a resize.
    std::erase_if(buffers_, [&](const std::unique_ptr<ShmBuffer>& b) {
        return !b->Busy() && (b->Width() != width || b->Height() != height);
    });
    for (auto& buffer : buffers_) {
        if (!buffer->Busy() && buffer->Width() == width && buffer->Height() == height) {
            *found = buffer.get();
            return B_OK;
        }
    }
    if (buffers_.size() >= kMaxBuffers) return B_OK;  // wait for a release
    std::unique_ptr<ShmBuffer> buffer;
    if (const status_t status = ShmBuffer::Create(context_.shm, width, height, &buffer, error);
        status != B_OK)
        return status;
    buffers_.push_back(std::move(buffer));
    *found = buffers_.back().get();
    return B_OK;
}

status_t WaylandWindow::Present(const WindowState& state, bool* shown, std::string* error) {
    *shown = false;
    // Nothing is shown before the kit's first frame: no blank window flashes.
    if (!state.frame || !NeedsPresent(state.generation)) return B_OK;
    ShmBuffer* buffer = nullptr;
    if (const status_t status = FreeBuffer(&buffer, error); status != B_OK) return status;
    if (buffer == nullptr) return B_OK;
    const render::DeviceScale scale = context_.scale;
    const SurfacePixels layout = Pixels();
    const int title_rows = layout.TitleRows();
    render::Image* pixels = buffer->Pixels();
    if (title_ && buffer->title != title_) {
        render::Image bar =
            render::Image::Borrow(pixels->Row(0), pixels->w, title_rows, pixels->pitch);
        PaintTitle(*title_, &bar, scale);
        buffer->title = title_;
    }
    if (title_ && committed_title_ != title_)
        wl_surface_damage_buffer(surface_, 0, 0, pixels->w, title_rows);
    render::Image content = render::Image::Borrow(pixels->Row(title_rows), pixels->w,
                                                  layout.ContentRows(), pixels->pitch);
    const std::shared_ptr<const render::DrawList>& frame = state.frame;
    // The buffer is brought up to the frame from what it held; the
    // compositor is told what changed since the buffer it has.
    const auto changes = [&frame](const std::shared_ptr<const render::DrawList>& from) {
        if (from && from->width == frame->width && from->height == frame->height)
            return render::FrameDamage(*from, *frame);
        return std::vector<render::Rect>{{0, 0, frame->width - 1, frame->height - 1}};
    };
    for (const render::Rect& area : changes(buffer->content))
        render::Render(*frame, &content, area, scale);
    for (const render::Rect& area : changes(committed_content_)) {
        const render::Rect device = layout.ContentDamage(area);
        wl_surface_damage_buffer(surface_, device.left, device.top, device.Width(),
                                 device.Height());
    }
    buffer->content = frame;
    committed_content_ = frame;
    committed_title_ = title_;
    // Without a viewport the compositor is told the (whole) scale instead.
    if (viewport_ == nullptr) wl_surface_set_buffer_scale(surface_, DisplayScale::Whole(scale));
    if (frame_callback_ == nullptr) {
        frame_callback_ = wl_surface_frame(surface_);
        static const wl_callback_listener frame_listener = {&WaylandWindow::FrameDone};
        wl_callback_add_listener(frame_callback_, &frame_listener, this);
    } else {
        // The repaint that answers the callback shows this commit instead.
        ++commits_ahead_;
    }
    wl_surface_attach(surface_, buffer->Buffer(), 0, 0);
    buffer->Attached();
    wl_surface_commit(surface_);
    owed_ = false;
    presented_ = state.generation;
    // The launcher's token, on the first window shown: the compositor ends
    // the launch's feedback and may give the window the focus.
    if (!context_.launch_token.empty() && context_.activation != nullptr)
        xdg_activation_v1_activate(context_.activation, context_.launch_token.c_str(), surface_);
    context_.launch_token.clear();
    *shown = true;
    return B_OK;
}

void WaylandWindow::RegainFocus(const WaylandWindow* from) {
    if (context_.activation == nullptr || token_ != nullptr) return;
    // The token is the compositor's to honour: it asks for the latest input.
    xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(context_.activation);
    token_ = token;
    if (context_.seat != nullptr && context_.input_serial != 0)
        xdg_activation_token_v1_set_serial(token, context_.input_serial, context_.seat);
    xdg_activation_token_v1_set_app_id(token, context_.app_id.c_str());
    // A compositor grants the token to the surface that has the focus.
    xdg_activation_token_v1_set_surface(token, from != nullptr ? from->surface_ : surface_);
    static const xdg_activation_token_v1_listener listener = {
        [](void* data, xdg_activation_token_v1* t, const char* name) {
            auto* self = static_cast<WaylandWindow*>(data);
            xdg_activation_v1_activate(self->context_.activation, name, self->surface_);
            xdg_activation_token_v1_destroy(t);
            self->token_ = nullptr;
        }};
    xdg_activation_token_v1_add_listener(token, &listener, this);
    xdg_activation_token_v1_commit(token);
}

// Reading clears the flag, so several close events between two calls count as one request.
bool WaylandWindow::TakeCloseRequest() { return std::exchange(close_requested_, false); }

TitleBar::Part WaylandWindow::TitleAt(float sx, float sy) const {
    if (!OwnTitle()) return TitleBar::Part::kNone;
    return TitleBar::At(Width(), Closable(info_), sx, sy);
}

void WaylandWindow::ContentAt(float sx, float sy, float* x, float* y) const {
    Pixels().ContentAt(sx, sy, x, y);
}

// The serial must come from the press that starts the drag, as the compositor checks it. A window
// without the move function stays put.
void WaylandWindow::StartMove(uint32_t serial) {
    if (context_.seat != nullptr && WindowFunctions::Of(info_).move)
        xdg_toplevel_move(toplevel_, context_.seat, serial);
}

void WaylandWindow::Configure(void* data, xdg_surface* surface, uint32_t serial) {
    auto* self = static_cast<WaylandWindow*>(data);
    xdg_surface_ack_configure(surface, serial);
    self->configured_ = true;
    const bool decorations_changed = self->pending_server_side_ != self->server_side_ ||
                                     self->pending_filling_ != self->filling_;
    self->server_side_ = self->pending_server_side_;
    self->filling_ = self->pending_filling_;
    self->SetActive(self->pending_active_);
    if (decorations_changed) self->SetGeometry();
    self->owed_ = true;  // at least the acknowledgement wants a commit
}

void WaylandWindow::ToplevelConfigure(void* data, xdg_toplevel* /*toplevel*/, int32_t /*width*/,
                                      int32_t /*height*/, wl_array* states) {
    // The kit's windows keep the size the program gives them.
    auto* self = static_cast<WaylandWindow*>(data);
    self->pending_active_ = false;
    self->pending_filling_ = false;
    const auto* state = static_cast<const uint32_t*>(states->data);
    for (size_t i = 0; i < states->size / sizeof(uint32_t); ++i) {
        if (state[i] == XDG_TOPLEVEL_STATE_ACTIVATED) self->pending_active_ = true;
        if (state[i] == XDG_TOPLEVEL_STATE_MAXIMIZED || state[i] == XDG_TOPLEVEL_STATE_FULLSCREEN)
            self->pending_filling_ = true;
    }
}

void WaylandWindow::ToplevelClose(void* data, xdg_toplevel* /*toplevel*/) {
    // Just a flag, so the window is not torn down inside its own event; TakeCloseRequest picks it
    // up.
    static_cast<WaylandWindow*>(data)->close_requested_ = true;
}

void WaylandWindow::ToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void WaylandWindow::ToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}

void WaylandWindow::DecorationConfigure(void* data, zxdg_toplevel_decoration_v1* /*decoration*/,
                                        uint32_t mode) {
    static_cast<WaylandWindow*>(data)->pending_server_side_ =
        mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE;
}

// A callback fires once and is then destroyed by the client. Nothing is painted here: clearing the
// two fields lets the next Present commit and ask for a new callback.
void WaylandWindow::FrameDone(void* data, wl_callback* callback, uint32_t /*time*/) {
    auto* self = static_cast<WaylandWindow*>(data);
    wl_callback_destroy(callback);
    self->frame_callback_ = nullptr;
    self->commits_ahead_ = 0;
}

}  // namespace kit::server
