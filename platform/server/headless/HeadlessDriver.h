#ifndef KIT_SERVER_HEADLESS_HEADLESSDRIVER_H
#define KIT_SERVER_HEADLESS_HEADLESSDRIVER_H

// Windows without any output, for tests: frames stay in the server's window
// table and are rendered on demand; input comes from the test interface.

#include <condition_variable>
#include <mutex>
#include <optional>

#include "DeviceScale.h"
#include "DisplayServer.h"
#include "Driver.h"
#include "Image.h"

namespace kit::server {

class HeadlessDriver : public Driver {
public:
    const char* Name() const override { return "headless"; }
    status_t Open(DisplayServer& server, std::string* error) override;
    std::optional<ProgramExit> Pump(DisplayServer& server) override;
    void Wait(int timeout_ms) override;
    void Wake() override;
    void Close(DisplayServer& server) override;
    TextMetrics& Metrics() override;

    // The window's latest frame in device pixels, at the given scale or else
    // the server's; null before its first frame.
    static render::ImagePtr RenderWindow(const DisplayServer& server, WindowId id,
                                         std::optional<render::DeviceScale> scale = {});

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool woken_ = false;
};

}  // namespace kit::server

#endif
