#ifndef KIT_SERVER_SDL_SDLDRIVER_H
#define KIT_SERVER_SDL_SDLDRIVER_H

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "DisplayServer.h"
#include "Driver.h"
#include "FontWarmup.h"
#include "NativeWindows.h"

union SDL_Event;
struct SDL_Surface;

namespace kit::server {

class SdlWindow;

// Real desktop windows through SDL2 (X11 or Wayland), drawn by the software
// renderer into SDL's window framebuffer; no OpenGL.
class SdlDriver final : public Driver {
public:
    SdlDriver();
    ~SdlDriver() override;

    const char* Name() const override { return "sdl"; }
    bool Open(DisplayServer& server, std::string* error) override;
    std::optional<ProgramExit> Pump(DisplayServer& server) override;
    void Wait(int timeout_ms) override;
    void Wake() override;
    void PrepareFirstFrame(const render::DrawList& frame) override;
    void Close(DisplayServer& server) override;
    TextMetrics& Metrics() override;

private:
    std::optional<ProgramExit> SyncWindows(const std::vector<WindowState>& windows);
    std::optional<ProgramExit> PresentWindows(const std::vector<WindowState>& windows);
    void HandleEvent(DisplayServer& server, SDL_Event& event);
    void HandleWindowEvent(DisplayServer& server, const SDL_Event& event);
    void HandleKey(DisplayServer& server, const SDL_Event& event);
    void BringBackModalsOver(WindowId id);
    void HandleDrop(DisplayServer& server, SDL_Event& event);
    // The kit's window behind a native window id, or kNoWindow.
    WindowId KitWindow(uint32_t native_id) const;
    SdlWindow* Native(WindowId id) const;
    // The native window behind a native id, or null.
    const SdlWindow* NativeOf(uint32_t native_id) const;
    bool CompositorLost() const;
    void DestroyWindows();
    void Shutdown();

    NativeWindows<SdlWindow> windows_;
    std::map<WindowId, std::vector<std::string>> drops_;  // files of drops in progress
    SDL_Surface* icon_ = nullptr;
    bool exit_after_first_frame_ = false;
    int scale_ = 1;         // the desktop's, for every window
    bool wayland_ = false;  // SDL runs on its Wayland back end
    bool compositor_lost_ = false;
    render::FontWarmup font_warmup_;  // opens the renderer's fonts while SDL connects

    // Wake may race with Close from other threads.
    std::mutex wake_mutex_;
    bool open_ = false;                      // guarded by wake_mutex_
    uint32_t wake_event_ = 0;                // registered SDL user event type
    std::atomic<bool> wake_pending_{false};  // one wake event in the queue is enough
};

// The driver BApplication opens when none was installed.
std::unique_ptr<Driver> CreateSdlDriver();

}  // namespace kit::server

#endif
