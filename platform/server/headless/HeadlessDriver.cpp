#include "HeadlessDriver.h"

#include <chrono>

#include "DisplayServer.h"
#include "DriverRegistry.h"
#include "RenderTextMetrics.h"
#include "Renderer.h"

namespace kit::server {

namespace {
// Chosen by name only (tests, KIT_DRIVER=headless), never automatically.
constexpr int kOrder = 900;
// Initialising this constant is what registers the driver; its value is not read.
[[maybe_unused]] const bool kRegistered =
    DriverRegistry::Add({"headless", kOrder, false, []() -> std::unique_ptr<Driver> {
                             return std::make_unique<HeadlessDriver>();
                         }});
}  // namespace

status_t HeadlessDriver::Open(DisplayServer& /*server*/, std::string* /*error*/) { return B_OK; }

std::optional<ProgramExit> HeadlessDriver::Pump(DisplayServer& /*server*/) { return std::nullopt; }

void HeadlessDriver::Wait(int timeout_ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (timeout_ms < 0) {
        wake_.wait(lock, [this] { return woken_; });
    } else {
        wake_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this] { return woken_; });
    }
    // Cleared before the lock is dropped, so several wakes ahead of one wait end that wait only.
    woken_ = false;
}

void HeadlessDriver::Wake() {
    std::lock_guard<std::mutex> lock(mutex_);
    woken_ = true;
    wake_.notify_one();
}

void HeadlessDriver::Close(DisplayServer& /*server*/) {}

TextMetrics& HeadlessDriver::Metrics() { return render::RenderTextMetrics::Get(); }

render::ImagePtr HeadlessDriver::RenderWindow(const DisplayServer& server, WindowId id,
                                              std::optional<render::DeviceScale> wanted) {
    WindowState state;
    if (!server.Window(id, &state) || !state.frame) return nullptr;
    const render::DeviceScale scale = wanted.value_or(server.Scale());
    render::ImagePtr surface =
        render::NewImage(static_cast<int>(scale.Length(state.frame->width)),
                         static_cast<int>(scale.Length(state.frame->height)));
    if (surface) render::Render(*state.frame, surface.get(), scale);
    return surface;
}

}  // namespace kit::server
