/*
 * Holds a window's pixels and sends parts of them to the X server. Create tries a System V segment
 * that the server attaches too, and falls back to an ordinary vector; segment_ tells the two apart
 * from then on. A frame goes Sync, paint, Put for each area, EndPuts: EndPuts sends a request
 * whose reply proves that the server is past the puts, and the next Sync waits for that reply.
 * Without that order new pixels could be painted over ones the server is still reading.
 */
#include "X11Image.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kit::server {

namespace {
constexpr int kBytesPerPixel = 4;
constexpr unsigned kSegmentMode = 0600;
constexpr size_t kPutImageHeader = 24;  // bytes of a PutImage request before its data
constexpr size_t kBytesPerRequestUnit = 4;
}  // namespace

X11Image::X11Image(xcb_connection_t* connection, int width, int height, uint8_t depth)
    : connection_(connection), width_(width), height_(height), depth_(depth) {}

std::unique_ptr<X11Image> X11Image::Create(xcb_connection_t* connection, int width, int height,
                                           uint8_t depth, bool try_shm) {
    std::unique_ptr<X11Image> image(
        new X11Image(connection, std::max(width, 1), std::max(height, 1), depth));
    // Widened to size_t before multiplying, so that the product is not computed in int.
    const size_t count = static_cast<size_t>(image->width_) * image->height_;
    if (!try_shm || !image->AttachShared()) {
        image->plain_.assign(count, 0);
        image->pixels_ = image->plain_.data();
    }
    image->surface_ = render::Image::Borrow(image->pixels_, image->width_, image->height_,
                                            image->width_ * kBytesPerPixel);
    return image;
}

// The members are set only once the server has attached, so a failure at any step leaves segment_
// at 0 and Create goes on with plain memory.
bool X11Image::AttachShared() {
    const size_t bytes = static_cast<size_t>(width_) * height_ * kBytesPerPixel;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | kSegmentMode);
    if (id < 0) return false;
    void* mapped = shmat(id, nullptr, 0);
    if (mapped == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    // The checked attach waits for the server's verdict. Unchecked, a refusal would turn up later
    // as an event, after the image had already been taken for shared.
    const xcb_shm_seg_t segment = xcb_generate_id(connection_);
    xcb_generic_error_t* error = xcb_request_check(
        connection_, xcb_shm_attach_checked(connection_, segment, static_cast<uint32_t>(id), 0));
    // Marked for removal now: it goes once both sides have let go of it,
    // even if this process is killed.
    shmctl(id, IPC_RMID, nullptr);
    if (error != nullptr) {
        // A server on another machine: no shared memory, plain puts instead.
        std::free(error);
        // The segment is already marked for removal, so letting go of the mapping frees it.
        shmdt(mapped);
        return false;
    }
    segment_ = segment;
    shared_ = mapped;
    pixels_ = static_cast<uint32_t*>(mapped);
    std::memset(pixels_, 0, bytes);
    return true;
}

X11Image::~X11Image() {
    // The reply is still owed; discarding it keeps xcb from holding it for a caller that is gone.
    if (put_pending_) xcb_discard_reply(connection_, after_put_.sequence);
    if (segment_ != 0) {
        xcb_shm_detach(connection_, segment_);
        xcb_flush(connection_);
        shmdt(shared_);
    }
}

void X11Image::Sync() {
    if (!put_pending_) return;
    put_pending_ = false;
    // The reply to the request sent after the last put says the server has
    // read the pixels; by the next frame it has usually arrived already.
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    // The poll returns 0 only while the answer is still on its way, and then the blocking call
    // waits for it. An error counts as an answer too.
    if (xcb_poll_for_reply(connection_, after_put_.sequence, &reply, &error) == 0) {
        reply = xcb_get_input_focus_reply(connection_, after_put_, &error);
    }
    std::free(reply);
    std::free(error);
}

void X11Image::Put(xcb_drawable_t drawable, xcb_gcontext_t gc, const render::Rect& area) {
    // Edges are inclusive: in an image 100 wide, an area from 90 to 150 is cut to 90 to 99. An
    // area wholly outside ends up with right below left and sends nothing.
    const int left = std::max(0, area.left), top = std::max(0, area.top);
    const int right = std::min(width_ - 1, area.right), bottom = std::min(height_ - 1, area.bottom);
    if (right < left || bottom < top) return;
    const render::Rect clipped{left, top, right, bottom};
    if (segment_ == 0) {
        PutPlain(drawable, gc, clipped);
        return;
    }
    // The request names the whole image's size, so the server can find the rows, and then the part
    // to copy. No completion event is asked for; EndPuts gets its proof from a reply instead.
    xcb_shm_put_image(connection_, drawable, gc, static_cast<uint16_t>(width_),
                      static_cast<uint16_t>(height_), static_cast<uint16_t>(left),
                      static_cast<uint16_t>(top), static_cast<uint16_t>(clipped.Width()),
                      static_cast<uint16_t>(clipped.Height()), static_cast<int16_t>(left),
                      static_cast<int16_t>(top), depth_, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
}

void X11Image::EndPuts() {
    if (segment_ == 0) return;
    // Only one cookie is kept, so an earlier reply is collected before after_put_ is overwritten.
    if (put_pending_) Sync();
    after_put_ = xcb_get_input_focus(connection_);
    put_pending_ = true;
}

void X11Image::PutPlain(xcb_drawable_t drawable, xcb_gcontext_t gc, const render::Rect& area) {
    // A request carries at most the server's maximum length, so tall areas go
    // in bands of whole rows.
    const size_t max_bytes =
        static_cast<size_t>(xcb_get_maximum_request_length(connection_)) * kBytesPerRequestUnit;
    const size_t row_bytes = static_cast<size_t>(area.Width()) * kBytesPerPixel;
    // At least one row, so that the loop moves on. With a limit of 262140 bytes and an area 1000
    // pixels wide, (262140 - 24) / 4000 gives 65 rows; 200 rows then go as 65, 65, 65 and 5.
    const int band = static_cast<int>(std::max<size_t>(
        1, (max_bytes > kPutImageHeader ? max_bytes - kPutImageHeader : 0) / row_bytes));
    std::vector<uint8_t> rows;
    for (int top = area.top; top <= area.bottom; top += band) {
        const int count = std::min(band, area.bottom - top + 1);
        rows.resize(row_bytes * count);
        // The request wants the area's rows packed together, while in the image they lie width_
        // pixels apart.
        for (int y = 0; y < count; ++y) {
            std::memcpy(rows.data() + row_bytes * y,
                        pixels_ + static_cast<size_t>(top + y) * width_ + area.left, row_bytes);
        }
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, gc,
                      static_cast<uint16_t>(area.Width()), static_cast<uint16_t>(count),
                      static_cast<int16_t>(area.left), static_cast<int16_t>(top), 0, depth_,
                      static_cast<uint32_t>(rows.size()), rows.data());
    }
}

}  // namespace kit::server
