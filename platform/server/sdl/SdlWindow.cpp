#include "SdlWindow.h"

#include <algorithm>
#include <vector>

#include "DisplaySocket.h"
#include "FrameDamage.h"
#include "Renderer.h"
#include "SdlLibrary.h"
#include "SdlPixelTarget.h"
#include "SdlScale.h"
#include "Translate.h"
#include "WaylandLink.h"
#include "WindowFunctions.h"
#include "WindowPlacement.h"
#include "X11Hints.h"

namespace kit::server {

namespace {

constexpr int kMinSide = 1;  // SDL refuses empty windows
constexpr int kArgbBits = 32;

int SideOf(int32_t extent) { return std::max<int>(kMinSide, extent); }

// Window units of a logical extent, as the renderer lays them.
int Units(render::DeviceScale scale, int logical) {
    return static_cast<int>(scale.Length(logical));
}

// A scale times an output's whole density, kept in the renderer's range.
render::DeviceScale Times(render::DeviceScale scale, int density) {
    return render::DeviceScale::FromHundredths(scale.Hundredths() * std::max(density, 1));
}

// SDL's reason, or what failed when SDL gives none (its Wayland back end
// without an accelerated framebuffer says nothing).
std::string SdlFailure(const char* what) {
    const char* reason = Sdl().GetError();
    std::string text = pentova::format(pentova::tr("%s on SDL's %s back end"), what,
                                       Sdl().GetCurrentVideoDriver());
    if (reason != nullptr && *reason != '\0') text += std::string(": ") + reason;
    return text;
}

}  // namespace

status_t SdlWindow::Create(const WindowState& state, const SdlWindow* parent, SDL_Surface* icon,
                           render::DeviceScale scale, std::unique_ptr<SdlWindow>* created,
                           std::string* error) {
    const WindowInfo& info = state.info;
    const int width = Units(scale, SideOf(info.frame.Width()));
    const int height = Units(scale, SideOf(info.frame.Height()));
    int x = static_cast<int>(scale.Start(info.frame.left));
    int y = static_cast<int>(scale.Start(info.frame.top));
    const bool over_parent = info.modal && parent != nullptr;
    if (over_parent) {
        // Centred on the parent's native window, wherever the user moved it.
        int px = 0, py = 0, pw = 0, ph = 0;
        Sdl().GetWindowPosition(parent->window_, &px, &py);
        Sdl().GetWindowSize(parent->window_, &pw, &ph);
        x = px + (pw - width) / 2;
        y = py + (ph - height) / 2;
    }
    // Kept inside the work area (SDL reads X11's; Wayland places windows itself).
    SDL_Rect usable{};
    if (Sdl().GetDisplayUsableBounds(0, &usable) == 0) {
        const ScreenArea placed =
            WindowPlacement::Fit({x, y, width, height}, {usable.x, usable.y, usable.w, usable.h});
        x = placed.x;
        y = placed.y;
    }
    // Hidden until icon, hints and modality are set, so the window manager sees
    // them when the window is mapped.
    // High density: on Wayland the framebuffer then has the output's pixels.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (Resizable(info)) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = Sdl().CreateWindow(info.title.c_str(), x, y, width, height, flags);
    if (window == nullptr) {
        if (error) *error = Sdl().GetError();
        return B_ERROR;
    }
    HandLostDisplayBack(window);
    SetWindowClass(window);
    SetUtf8Title(window, info.title.c_str());
    if (icon != nullptr) Sdl().SetWindowIcon(window, icon);
    KeepContentInPlace(window);
    if (!(WindowFunctions::Of(info) == WindowFunctions{}))
        RestrictWindowFunctions(window, WindowFunctions::Of(info));
    // X11 takes the parent before mapping; Wayland only once shown (SDL
    // makes its shell surface then).
    const bool parent_set = over_parent && Sdl().SetWindowModalFor(window, parent->window_) == 0;
    if (info.modal) MarkAsModalDialog(window);
    Sdl().ShowWindow(window);
    EndStartupNotice(window);
    if (over_parent && !parent_set) Sdl().SetWindowModalFor(window, parent->window_);
    if (info.modal) Sdl().RaiseWindow(window);
    created->reset(new SdlWindow(window, info, scale));
    return B_OK;
}

SdlWindow::SdlWindow(SDL_Window* window, const WindowInfo& info, render::DeviceScale scale)
    : window_(window),
      native_id_(Sdl().GetWindowID(window)),
      info_(info),
      units_(scale),
      scale_(Times(scale, WindowDensity(window))) {}

SdlWindow::~SdlWindow() {
    pixels_.reset();  // its renderer goes before the window
    Sdl().FreeSurface(canvas_);
    Sdl().DestroyWindow(window_);
}

void SdlWindow::Update(const WindowInfo& info) {
    if (info.title != info_.title) {
        Sdl().SetWindowTitle(window_, info.title.c_str());
        SetUtf8Title(window_, info.title.c_str());
    }
    if (info.frame.Width() != info_.frame.Width() || info.frame.Height() != info_.frame.Height()) {
        Sdl().SetWindowSize(window_, Units(units_, SideOf(info.frame.Width())),
                            Units(units_, SideOf(info.frame.Height())));
        dirty_ = true;
    }
    if (!info.modal && (info.frame.left != info_.frame.left || info.frame.top != info_.frame.top)) {
        Sdl().SetWindowPosition(window_, static_cast<int>(units_.Start(info.frame.left)),
                                static_cast<int>(units_.Start(info.frame.top)));
    }
    if (Resizable(info) != Resizable(info_)) {
        Sdl().SetWindowResizable(window_, Resizable(info) ? SDL_TRUE : SDL_FALSE);
    }
    if (!(WindowFunctions::Of(info) == WindowFunctions::Of(info_))) {
        RestrictWindowFunctions(window_, WindowFunctions::Of(info));
    }
    info_ = info;
}

bool SdlWindow::CompositorLost() const { return WaylandConnectionLost(window_); }

bool SdlWindow::WatchDesktopSettings() const { return server::WatchDesktopSettings(window_); }

int SdlWindow::DisplaySocket() const { return server::DisplaySocket(window_); }

void SdlWindow::RegainFocus() { ReturnFocus(window_); }

void SdlWindow::Remap(const SdlWindow* parent) {
    Sdl().HideWindow(window_);
    Sdl().ShowWindow(window_);
    if (parent != nullptr) Sdl().SetWindowModalFor(window_, parent->window_);
    had_focus_ = false;
    dirty_ = true;  // a mapped-again surface has no buffer until the next present
}

void SdlWindow::Rescale(render::DeviceScale scale) {
    units_ = scale;
    // SDL keeps a fixed window's size hints in step with the new size.
    Sdl().SetWindowSize(window_, Units(units_, SideOf(info_.frame.Width())),
                        Units(units_, SideOf(info_.frame.Height())));
    scale_ = Times(units_, WindowDensity(window_));
    pixels_.reset();
    pixels_tried_ = false;
    dirty_ = true;
}

void SdlWindow::Restore() {
    const Uint32 flags = Sdl().GetWindowFlags(window_);
    if (flags & SDL_WINDOW_MINIMIZED) {
        Sdl().RestoreWindow(window_);
    } else if (!(flags & SDL_WINDOW_SHOWN)) {
        Sdl().ShowWindow(window_);  // unmapped by another client
    }
    Sdl().RaiseWindow(window_);
}

SDL_Surface* SdlWindow::PaintTarget(SDL_Surface* screen) {
    if (screen->format->format == SDL_PIXELFORMAT_ARGB8888) return screen;
    // X11's usual 24-bit visual, XRGB8888, has the same layout: the renderer
    // paints straight into it through an ARGB view and the X byte is ignored.
    if (screen->format->format == SDL_PIXELFORMAT_RGB888) {
        if (canvas_ == nullptr || canvas_->pixels != screen->pixels || canvas_->w != screen->w ||
            canvas_->h != screen->h) {
            Sdl().FreeSurface(canvas_);
            canvas_ = Sdl().CreateRGBSurfaceWithFormatFrom(screen->pixels, screen->w, screen->h,
                                                           kArgbBits, screen->pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
        }
        return canvas_;
    }
    // Any other visual: paint into an ARGB buffer and let SDL convert.
    if (canvas_ == nullptr || canvas_->pixels == screen->pixels || canvas_->w != screen->w ||
        canvas_->h != screen->h) {
        Sdl().FreeSurface(canvas_);
        canvas_ = Sdl().CreateRGBSurfaceWithFormat(0, screen->w, screen->h, kArgbBits,
                                                   SDL_PIXELFORMAT_ARGB8888);
        if (canvas_ != nullptr) Sdl().SetSurfaceBlendMode(canvas_, SDL_BLENDMODE_NONE);
    }
    return canvas_;
}

render::DeviceScale SdlWindow::RenderScale(const SDL_Surface* canvas,
                                           const render::DrawList& frame) const {
    if (canvas->w >= scale_.Length(frame.width) && canvas->h >= scale_.Length(frame.height))
        return scale_;
    // A framebuffer smaller than the density promises (a compositor that
    // scales it up itself) gets the whole scale it has room for.
    const int fits =
        std::min(canvas->w / std::max(frame.width, 1), canvas->h / std::max(frame.height, 1));
    return std::clamp(fits, 1, scale_.Block());
}

status_t SdlWindow::Present(const WindowState& state, bool* kit_frame, std::string* error) {
    *kit_frame = false;
    Sdl().ClearError();
    // An output with a scale has more pixels than SDL's window surface.
    if (scale_.Hundredths() > units_.Hundredths() && !pixels_tried_) {
        pixels_ = SdlPixelTarget::Create(window_);
        pixels_tried_ = true;
    }
    SDL_Surface* screen = nullptr;
    SDL_Surface* canvas = nullptr;
    if (pixels_) {
        canvas = pixels_->Lock();
    } else {
        // SDL's own framebuffer for the window; it is replaced when the
        // window's size changes, so it is asked for at every present.
        screen = Sdl().GetWindowSurface(window_);
        canvas = screen ? PaintTarget(screen) : nullptr;
    }
    if (canvas == nullptr) {
        *error = SdlFailure(pentova::tr("no window surface"));
        return B_NO_INIT;
    }
    std::shared_ptr<const render::DrawList> frame = state.frame;
    if (!frame) {
        auto blank = std::make_shared<render::DrawList>();
        blank->width = canvas->w;
        blank->height = canvas->h;
        frame = std::move(blank);
    }
    const render::DeviceScale scale =
        state.frame ? RenderScale(canvas, *frame) : render::DeviceScale(1);
    // The framebuffer keeps what was presented, so after a frame of the kit
    // only the areas that changed are painted and sent. Areas are logical.
    std::vector<render::Rect> areas;
    // A texture keeps nothing between frames: it is painted whole.
    if (!pixels_ && !dirty_ && shown_ && screen == shown_screen_ && canvas == shown_canvas_ &&
        scale == shown_scale_) {
        areas = render::FrameDamage(*shown_, *frame);
    } else {
        areas = {render::Rect{0, 0, static_cast<int32_t>(scale.Logical(canvas->w - 1)),
                              static_cast<int32_t>(scale.Logical(canvas->h - 1))}};
    }
    std::vector<SDL_Rect> rects;
    render::Image target = render::Image::Borrow(static_cast<uint32_t*>(canvas->pixels), canvas->w,
                                                 canvas->h, canvas->pitch);
    for (const render::Rect& area : areas) {
        render::Render(*frame, &target, area, scale);
        const auto at = [scale](int32_t x) { return static_cast<int>(scale.Start(x)); };
        SDL_Rect device{at(area.left), at(area.top), at(area.right + 1) - at(area.left),
                        at(area.bottom + 1) - at(area.top)};
        device.w = std::min(device.w, canvas->w - device.x);
        device.h = std::min(device.h, canvas->h - device.y);
        if (device.w <= 0 || device.h <= 0) continue;
        rects.push_back(device);
        if (!pixels_ && canvas != screen && canvas->pixels != screen->pixels) {
            SDL_Rect r = rects.back();
            Sdl().UpperBlit(canvas, &r, screen, &r);
        }
    }
    if (pixels_) {
        if (!pixels_->Show()) {
            *error = SdlFailure(pentova::tr("the window's pixels cannot be shown"));
            return B_ERROR;
        }
    } else if (!rects.empty() && Sdl().UpdateWindowSurfaceRects(
                                     window_, rects.data(), static_cast<int>(rects.size())) != 0) {
        *error = SdlFailure(pentova::tr("the window surface cannot be shown"));
        return B_ERROR;
    }
    dirty_ = false;
    presented_ = state.generation;
    shown_ = std::move(frame);
    shown_screen_ = screen;
    shown_canvas_ = canvas;
    shown_scale_ = scale;
    *kit_frame = state.frame != nullptr;
    return B_OK;
}

}  // namespace kit::server
