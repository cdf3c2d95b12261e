#ifndef KIT_SERVER_RENDER_FONTWARMUP_H
#define KIT_SERVER_RENDER_FONTWARMUP_H

// Opens the renderer's fonts on a thread of its own while a window driver
// connects to its display, and checks once, before the first frame, that one
// opened: nothing can be drawn without a font.

#include <Errors.h>

#include <string>
#include <thread>

namespace kit::render {

class FontWarmup {
public:
    FontWarmup() = default;
    ~FontWarmup() { Join(); }
    FontWarmup(const FontWarmup&) = delete;
    FontWarmup& operator=(const FontWarmup&) = delete;

    // Opens the kit's plain and bold fonts at their usual sizes.
    void Start();
    // Waits for the warm-up; not B_OK, with the one-line reason, when no
    // font opens. Checked once: later calls are B_OK at once.
    status_t Wait(std::string* error);
    void Join();

private:
    std::thread thread_;
    bool checked_ = false;
};

}  // namespace kit::render

#endif
