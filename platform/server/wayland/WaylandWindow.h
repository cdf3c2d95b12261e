#ifndef KIT_SERVER_WAYLAND_WAYLANDWINDOW_H
#define KIT_SERVER_WAYLAND_WAYLANDWINDOW_H

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DeviceScale.h"
#include "DisplayServer.h"
#include "ShmBuffer.h"
#include "SurfacePixels.h"
#include "TitleBar.h"

struct gtk_shell1;
struct gtk_surface1;
struct wl_array;
struct wl_callback;
struct wl_compositor;
struct wl_display;
struct wl_output;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct wp_viewport;
struct wp_viewporter;
struct wp_fractional_scale_manager_v1;
struct wp_fractional_scale_v1;
struct xdg_activation_v1;
struct xdg_activation_token_v1;
struct xdg_surface;
struct xdg_dialog_v1;
struct xdg_toplevel;
struct xdg_wm_base;
struct xdg_wm_dialog_v1;
struct zxdg_decoration_manager_v1;
struct zxdg_toplevel_decoration_v1;

namespace kit::server {

// What every window of one connection shares; the optional protocols are
// null where the compositor does not offer them.
struct WaylandContext {
    wl_display* display = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wm_base = nullptr;
    zxdg_decoration_manager_v1* decorations = nullptr;
    xdg_activation_v1* activation = nullptr;
    wp_viewporter* viewporter = nullptr;
    wp_fractional_scale_manager_v1* fractional = nullptr;  // used only with the viewporter
    xdg_wm_dialog_v1* dialogs = nullptr;                   // modal dialogs, where offered
    gtk_shell1* gtk_shell = nullptr;                       // GNOME's way to say the same
    wl_seat* seat = nullptr;
    uint32_t input_serial = 0;                // the latest press or key, for moves and activation
    std::string app_id;                       // the desktop entry's name
    std::string launch_token;                 // the launcher's, until the first window shows
    render::DeviceScale scale;                // device pixels per logical pixel
    std::map<wl_output*, int> output_scales;  // as each output last said
};

// One xdg toplevel mirroring one shown window of the server, with the kit's
// title bar above the content unless the compositor decorates it. Main
// thread only.
class WaylandWindow {
public:
    static status_t Create(WaylandContext& context, const WindowState& state,
                           const WaylandWindow* parent, std::unique_ptr<WaylandWindow>* created,
                           std::string* error);
    ~WaylandWindow();
    WaylandWindow(const WaylandWindow&) = delete;
    WaylandWindow& operator=(const WaylandWindow&) = delete;

    WindowId Id() const { return id_; }
    WindowId Parent() const { return info_.parent; }
    wl_surface* Surface() const { return surface_; }
    const WindowInfo& Info() const { return info_; }
    void Update(const WindowInfo& info);
    // The scale the compositor prefers for the surface, where it says so
    // (wp_fractional_scale_v1), else the largest of the outputs it is on;
    // none before either is known.
    std::optional<render::DeviceScale> WantedScale() const;
    // The scale changed (in the context): painted afresh in new buffers.
    void Rescale();
    // Whether a new frame is owed and the compositor is ready for one.
    bool NeedsPresent(uint64_t generation) const;
    // Paints what changed into a free buffer and commits it; *shown tells
    // whether a frame of the kit was. Not B_OK, with why, when no buffer
    // can be had.
    status_t Present(const WindowState& state, bool* shown, std::string* error);
    // Whether a committed frame has not yet been shown by the compositor.
    bool FramePending() const { return frame_callback_ != nullptr; }
    // Asks for the focus, from the window the user is in (this one when null).
    void RegainFocus(const WaylandWindow* from = nullptr);
    // The compositor asked to close the window; cleared as it is read.
    bool TakeCloseRequest();
    // The user went to the window since the last call: the compositor made
    // it active, or a button was pressed in it. Cleared as it is read.
    bool TakeVisit() { return std::exchange(visited_, false); }
    void NotePress() { visited_ = true; }

    // Where a point of the surface (logical) is: in the title bar, else in
    // the content at (*x, *y).
    TitleBar::Part TitleAt(float sx, float sy) const;
    void ContentAt(float sx, float sy, float* x, float* y) const;
    // Starts the compositor's move of the window from a press with serial.
    void StartMove(uint32_t serial);

private:
    WaylandWindow(WaylandContext& context, WindowId id, const WindowInfo& info);
    int Width() const;
    int ContentHeight() const;
    SurfacePixels Pixels() const;  // at the context's scale
    int OutputScale() const;       // 0 before the surface is on an output
    // No bar of the kit's own where the compositor decorates the window or
    // has it fill the screen (maximised, fullscreen).
    bool OwnTitle() const { return !server_side_ && !filling_; }
    int TitleHeight() const { return OwnTitle() ? TitleBar::kHeight : 0; }
    void SetGeometry();
    void SayModal();  // to the compositor, by the protocol it offers
    void SetActive(bool active);
    // A buffer of the window's size the compositor does not hold, or null
    // while all are held; not B_OK, with why, when none can be made.
    status_t FreeBuffer(ShmBuffer** found, std::string* error);

    static void Configure(void* data, xdg_surface* surface, uint32_t serial);
    static void ToplevelConfigure(void* data, xdg_toplevel* toplevel, int32_t width, int32_t height,
                                  wl_array* states);
    static void ToplevelClose(void* data, xdg_toplevel* toplevel);
    static void ToplevelBounds(void* data, xdg_toplevel* toplevel, int32_t width, int32_t height);
    static void ToplevelCapabilities(void* data, xdg_toplevel* toplevel, wl_array* caps);
    static void DecorationConfigure(void* data, zxdg_toplevel_decoration_v1* decoration,
                                    uint32_t mode);
    static void FrameDone(void* data, wl_callback* callback, uint32_t time);
    static void Enter(void* data, wl_surface* surface, wl_output* output);
    static void Leave(void* data, wl_surface* surface, wl_output* output);
    static void PreferredScale(void* data, wp_fractional_scale_v1* fractional, uint32_t scale);

    WaylandContext& context_;
    WindowId id_;
    WindowInfo info_;
    wl_surface* surface_ = nullptr;
    xdg_surface* xdg_surface_ = nullptr;
    xdg_toplevel* toplevel_ = nullptr;
    zxdg_toplevel_decoration_v1* decoration_ = nullptr;
    xdg_dialog_v1* dialog_ = nullptr;
    gtk_surface1* gtk_surface_ = nullptr;
    wp_viewport* viewport_ = nullptr;
    wp_fractional_scale_v1* fractional_ = nullptr;
    std::optional<render::DeviceScale> preferred_;  // as the compositor last said
    wl_callback* frame_callback_ = nullptr;
    int commits_ahead_ = 0;                     // commits since the callback was asked for
    xdg_activation_token_v1* token_ = nullptr;  // asked for, not yet granted
    std::vector<std::unique_ptr<ShmBuffer>> buffers_;
    std::shared_ptr<const render::DrawList> title_;  // the bar as it should look; null with SSD
    bool configured_ = false;                        // the first configure was acknowledged
    bool server_side_ = false;                       // the compositor draws the decorations
    bool pending_server_side_ = false;
    bool filling_ = false, pending_filling_ = false;  // maximised or fullscreen
    bool active_ = false, pending_active_ = false;
    bool close_requested_ = false;
    bool visited_ = false;
    std::vector<wl_output*> outputs_;  // the surface is on
    bool owed_ = true;                 // something beside the kit's frame changed: present again
    // What the compositor was last given, for the damage it is told about.
    std::shared_ptr<const render::DrawList> committed_content_, committed_title_;
    uint64_t presented_ = 0;
};

}  // namespace kit::server

#endif
