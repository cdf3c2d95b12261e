#ifndef KIT_SERVER_RENDER_IMAGE_H
#define KIT_SERVER_RENDER_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kit::render {

// ARGB8888 pixels (0xAARRGGBB words; BGRA bytes on this little-endian
// target), rows pitch bytes apart. Either owns its buffer or borrows one
// that outlives it (a window's shared memory, a texture being painted).
class Image {
public:
    // w x h opaque black pixels; null when either side is not positive or
    // memory runs out.
    static std::unique_ptr<Image> New(int w, int h);
    // A view of pixels someone else owns; pitch is in bytes.
    static Image Borrow(uint32_t* pixels, int w, int h, int pitch);

    Image() = default;
    Image(Image&&) = default;
    Image& operator=(Image&&) = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    uint32_t* Row(int y) { return reinterpret_cast<uint32_t*>(Bytes() + ptrdiff_t{y} * pitch); }
    const uint32_t* Row(int y) const {
        return reinterpret_cast<const uint32_t*>(Bytes() + ptrdiff_t{y} * pitch);
    }
    uint32_t At(int x, int y) const { return Row(y)[x]; }
    // Every pixel set to argb.
    void Fill(uint32_t argb);
    size_t SizeInBytes() const { return static_cast<size_t>(pitch) * static_cast<size_t>(h); }

    int w = 0, h = 0;
    int pitch = 0;  // bytes from one row to the next
    uint32_t* pixels = nullptr;

private:
    uint8_t* Bytes() const { return reinterpret_cast<uint8_t*>(pixels); }

    std::vector<uint32_t> owned_;  // empty when borrowed
};

using ImagePtr = std::unique_ptr<Image>;

// The same as Image::New.
inline ImagePtr NewImage(int w, int h) { return Image::New(w, h); }

}  // namespace kit::render

#endif
