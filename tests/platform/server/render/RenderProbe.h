/*
 * Draws a list once, when the probe is constructed, and then answers questions about the finished
 * pixels. ListOf wraps a single operation in a list whose background is kGround, and Ink measures
 * darkness against that same colour, so the two belong together. Find, Ink and DarkestLuma read
 * through At, and their rectangles include the right and bottom edges.
 */
#ifndef TESTS_PLATFORM_RENDER_RENDERPROBE_H
#define TESTS_PLATFORM_RENDER_RENDERPROBE_H

// Renders one small draw list and reads its pixels back for the renderer's tests.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>

#include "DrawList.h"
#include "Renderer.h"

namespace kit::render::test {

constexpr Color kGround{219, 219, 219, 255};

inline DrawList ListOf(int32_t w, int32_t h, DrawOp op) {
    DrawList list;
    list.width = w;
    list.height = h;
    list.background = kGround;
    list.ops.push_back(std::move(op));
    return list;
}

class RenderProbe {
public:
    // A surface size of 0 means the list's own size, separately for width and height.
    explicit RenderProbe(const DrawList& list, int surface_w = 0, int surface_h = 0)
        : surface_(
              NewImage(surface_w ? surface_w : list.width, surface_h ? surface_h : list.height)) {
        Render(list, surface_.get());
    }

    // The probe keeps ownership, so the pointer is good only while the probe lives.
    Image* Surface() const { return surface_.get(); }

    // Pixels are ARGB words: 0xFF102030 gives r 0x10, g 0x20, b 0x30 and a 0xFF, the casts
    // dropping the higher bits.
    Color At(int x, int y) const {
        uint32_t p = surface_->At(x, y);
        return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)};
    }

    // The weights add up to 1000, so a grey keeps its value: kGround gives 219. Alpha is ignored.
    static int Luma(Color c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

    // Bounding box of the pixels in area for which pred holds; nullopt when none.
    std::optional<Rect> Find(const Rect& area, const std::function<bool(Color)>& pred) const {
        std::optional<Rect> box;
        for (int y = area.top; y <= area.bottom; ++y)
            for (int x = area.left; x <= area.right; ++x)
                if (pred(At(x, y))) {
                    // The first hit sets all four edges, so the box needs no sentinel values.
                    if (!box) box = Rect{x, y, x, y};
                    box->left = std::min(box->left, x), box->right = std::max(box->right, x);
                    box->top = std::min(box->top, y), box->bottom = std::max(box->bottom, y);
                }
        return box;
    }

    // Text ink: pixels clearly darker than the ground.
    std::optional<Rect> Ink(const Rect& area, int threshold = 80) const {
        // With the default threshold a pixel counts as ink when its luma is below 219 - 80 = 139.
        return Find(area, [threshold](Color c) { return Luma(c) < Luma(kGround) - threshold; });
    }

    int DarkestLuma(const Rect& area) const {
        // An empty area leaves this at 255, the same as pure white.
        int darkest = 255;
        for (int y = area.top; y <= area.bottom; ++y)
            for (int x = area.left; x <= area.right; ++x)
                darkest = std::min(darkest, Luma(At(x, y)));
        return darkest;
    }

private:
    ImagePtr surface_;
};

}  // namespace kit::render::test

#endif
