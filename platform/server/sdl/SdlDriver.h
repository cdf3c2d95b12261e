#ifndef KIT_SERVER_SDL_SDLDRIVER_H
#define KIT_SERVER_SDL_SDLDRIVER_H

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DesktopDriver.h"
#include "DisplayServer.h"
#include "NativeWindows.h"

union SDL_Event;
struct SDL_Surface;

namespace kit::server {

class SdlWindow;

// Real desktop windows through SDL2 (X11 or Wayland), drawn by the software
// renderer into SDL's window framebuffer; no OpenGL.
class SdlDriver final : public desktop::DesktopDriver {
public:
    SdlDriver();
    ~SdlDriver() override;

    const char* Name() const override { return "sdl"; }

private:
    bool GivesWayToSdl() const override { return false; }
    status_t Available(bool chosen, std::string* error) override;
    status_t Connect(DisplayServer& server, bool chosen, std::string* error) override;
    std::optional<ProgramExit> SyncWindows(const std::vector<WindowState>& windows) override;
    std::optional<ProgramExit> ReadInput(DisplayServer& server) override;
    std::optional<ProgramExit> PresentWindow(const WindowState& window, bool* shown) override;
    std::optional<ProgramExit> Lost() override;
    bool PrepareWait(pollfd* display) override;
    int NextTimerMs() const override;
    void Disconnect() override;
    void HandleEvent(DisplayServer& server, SDL_Event& event);
    void HandleWindowEvent(DisplayServer& server, const SDL_Event& event);
    void HandleKey(DisplayServer& server, const SDL_Event& event);
    void FollowScale(DisplayServer& server);  // after the desktop's settings changed
    void BringBackModalsOver(const DisplayServer& server, WindowId id);
    void HandleDrop(DisplayServer& server, SDL_Event& event);
    // The kit's window behind a native window id, or kNoWindow.
    WindowId KitWindow(uint32_t native_id) const;
    SdlWindow* Native(WindowId id) const;
    // The native window behind a native id, or null.
    const SdlWindow* NativeOf(uint32_t native_id) const;
    bool CompositorLost() const;
    void DestroyWindows();

    NativeWindows<SdlWindow> windows_;
    std::map<WindowId, std::vector<std::string>> drops_;  // files of drops in progress
    SDL_Surface* icon_ = nullptr;
    render::DeviceScale scale_;  // the desktop's, for every window
    bool started_ = false;       // SDL_Init was called
    bool wayland_ = false;       // SDL runs on its Wayland back end
    bool compositor_lost_ = false;
    int keys_held_ = 0;               // pressed and not yet let go
    bool watching_settings_ = false;  // the root window's resources, on X11
};

// The driver BApplication opens when none was installed.
std::unique_ptr<Driver> CreateSdlDriver();

}  // namespace kit::server

#endif
