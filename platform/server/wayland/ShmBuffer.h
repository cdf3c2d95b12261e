#ifndef KIT_SERVER_WAYLAND_SHMBUFFER_H
#define KIT_SERVER_WAYLAND_SHMBUFFER_H

#include <Errors.h>

#include <memory>
#include <string>

#include "DrawList.h"
#include "Image.h"

struct wl_buffer;
struct wl_shm;

namespace kit::server {

// One wl_shm buffer of XRGB8888 pixels (the renderer's ARGB words, alpha unused) in a private
// memory file, lent to the renderer as an Image. The compositor holds it from attach until release;
// it remembers the frame it holds, so a repaint can be limited to what
// changed since. Main thread only.
class ShmBuffer {
public:
    // B_NO_MEMORY, with errno's reason in *error, when memory for it cannot be had.
    static status_t Create(wl_shm* shm, int width, int height, std::unique_ptr<ShmBuffer>* created,
                           std::string* error);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    wl_buffer* Buffer() const { return buffer_; }
    render::Image* Pixels() { return &image_; }
    int Width() const { return image_.w; }
    int Height() const { return image_.h; }
    bool Busy() const { return busy_; }
    void Attached() { busy_ = true; }

    // What the pixels show: the content's frame and the title bar it was
    // painted with (null: nothing yet).
    std::shared_ptr<const render::DrawList> content;
    std::shared_ptr<const render::DrawList> title;

private:
    ShmBuffer() = default;
    static void Released(void* data, wl_buffer* buffer);

    wl_buffer* buffer_ = nullptr;
    void* memory_ = nullptr;
    size_t size_ = 0;
    render::Image image_;
    bool busy_ = false;
};

}  // namespace kit::server

#endif
