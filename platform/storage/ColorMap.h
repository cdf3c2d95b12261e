#ifndef KIT_STORAGE_COLORMAP_H
#define KIT_STORAGE_COLORMAP_H

// The kit's 8-bit colour map: 256 indexed colours, used by the icons that
// executables carry (one byte per pixel) and by anything else that stores
// pixels as indices.
//
// Layout, defined once here and in ColorMap.cpp:
//   0 ..  31  grey ramp, black (0) to white (31): grey = round(i * 255 / 31)
//  32 .. 247  6 x 6 x 6 colour cube, index = 32 + 36 r + 6 g + b with
//             r, g, b in 0..5 for the levels 0, 51, 102, 153, 204, 255
// 248 .. 254  warm tints for light faces and their shading (ivory to tan)
//       255   transparent; its stored colour 119, 116, 119 is never shown
//
// The cube repeats black (32) and white (247); looking a colour up prefers the
// lower index, so these two map to the ramp.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kit {

class ColorMap {
public:
    struct Rgb {
        uint8_t red;
        uint8_t green;
        uint8_t blue;
        bool operator==(const Rgb&) const = default;
    };

    static constexpr int kSize = 256;
    static constexpr int kGreyFirst = 0;
    static constexpr int kGreyCount = 32;
    static constexpr int kCubeFirst = 32;
    static constexpr int kCubeLevels = 6;
    static constexpr int kTintFirst = 248;
    static constexpr int kTintCount = 7;
    static constexpr uint8_t kTransparent = 255;

    // The colour of an index; 255 gives the stored colour of the transparent
    // entry.
    static Rgb Color(uint8_t index);

    // The index whose colour is nearest (squared distance in RGB), never 255.
    static uint8_t IndexFor(Rgb color);

    // Index of a cube colour from its levels, each 0..5.
    static uint8_t CubeIndex(int r, int g, int b);

    // Pixels as 0xAARRGGBB, index 255 fully transparent (0), every other index
    // opaque.
    static std::vector<uint32_t> ToArgb(std::span<const uint8_t> indices);

private:
    static const std::array<Rgb, kSize>& Table();
};

}  // namespace kit

#endif
