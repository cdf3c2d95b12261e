#ifndef KIT_SERVER_X11_X11IMAGE_H
#define KIT_SERVER_X11_X11IMAGE_H

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "DrawList.h"
#include "Image.h"

namespace kit::server {

// A window's pixels on the client side: XRGB8888 rows (the renderer's
// ARGB8888 with the alpha byte ignored), in a shared memory segment the X
// server reads directly (MIT-SHM) or, where the server cannot share memory
// with us, in ordinary memory sent with each put.
class X11Image {
public:
    // Null when memory runs out.
    static std::unique_ptr<X11Image> Create(xcb_connection_t* connection, int width, int height,
                                            uint8_t depth, bool try_shm);
    ~X11Image();
    X11Image(const X11Image&) = delete;
    X11Image& operator=(const X11Image&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Shared() const { return segment_ != 0; }
    // The renderer's view of the pixels. Call Sync() before painting into it.
    render::Image* Surface() { return &surface_; }
    // Waits until the server has read the last put from shared memory.
    void Sync();
    // Sends area of the image to the same place in drawable; EndPuts() after
    // the last of a frame's areas.
    void Put(xcb_drawable_t drawable, xcb_gcontext_t gc, const render::Rect& area);
    void EndPuts();

private:
    X11Image(xcb_connection_t* connection, int width, int height, uint8_t depth);
    bool AttachShared();
    void PutPlain(xcb_drawable_t drawable, xcb_gcontext_t gc, const render::Rect& area);

    xcb_connection_t* connection_;
    int width_, height_;
    uint8_t depth_;
    uint32_t* pixels_ = nullptr;
    std::vector<uint32_t> plain_;               // the pixels when not shared
    xcb_shm_seg_t segment_ = 0;                 // 0 when not shared
    void* shared_ = nullptr;                    // the segment, mapped here
    bool put_pending_ = false;                  // the server may still be reading the segment
    xcb_get_input_focus_cookie_t after_put_{};  // answered once the server has read it
    render::Image surface_;
};

}  // namespace kit::server

#endif
