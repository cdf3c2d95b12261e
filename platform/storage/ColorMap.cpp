/*
 * Builds a table of 256 colours once, on first use, and serves lookups in both directions from it.
 * Going from index to colour is a direct access; going from colour to index scans for the nearest
 * entry. The ramp, cube, tints and transparent entry together fill the table exactly (32 + 216 + 7
 * + 1), so no slot keeps its zero start value.
 */
#include "ColorMap.h"

#include <limits>

namespace kit {

namespace {

constexpr int kChannelMax = 255;
constexpr int kCubeStep = 51;  // 255 / 5: the six cube levels
constexpr uint32_t kOpaque = 0xFF000000u;
constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;

// Ivory for lit faces down to tan for the shaded ones.
constexpr ColorMap::Rgb kTints[ColorMap::kTintCount] = {
    {255, 250, 236}, {242, 234, 214}, {226, 214, 188}, {204, 188, 158},
    {178, 160, 128}, {140, 122, 94},  {92, 78, 60},
};

constexpr ColorMap::Rgb kTransparentRgb = {119, 116, 119};

std::array<ColorMap::Rgb, ColorMap::kSize> BuildTable() {
    std::array<ColorMap::Rgb, ColorMap::kSize> table{};
    // Adding half the divisor (15) before the integer division does the rounding: i = 3 gives (765
    // + 15) / 31 = 25, where plain truncation would give 24.
    for (int i = 0; i < ColorMap::kGreyCount; i++) {
        // Rounded to nearest so that 31 lands exactly on white.
        const auto grey = static_cast<uint8_t>((i * kChannelMax + (ColorMap::kGreyCount - 1) / 2) /
                                               (ColorMap::kGreyCount - 1));
        table[ColorMap::kGreyFirst + i] = {grey, grey, grey};
    }
    for (int r = 0; r < ColorMap::kCubeLevels; r++)
        for (int g = 0; g < ColorMap::kCubeLevels; g++)
            for (int b = 0; b < ColorMap::kCubeLevels; b++)
                table[ColorMap::CubeIndex(r, g, b)] = {static_cast<uint8_t>(r * kCubeStep),
                                                       static_cast<uint8_t>(g * kCubeStep),
                                                       static_cast<uint8_t>(b * kCubeStep)};
    for (int i = 0; i < ColorMap::kTintCount; i++) table[ColorMap::kTintFirst + i] = kTints[i];
    table[ColorMap::kTransparent] = kTransparentRgb;
    return table;
}

}  // namespace

const std::array<ColorMap::Rgb, ColorMap::kSize>& ColorMap::Table() {
    // A function-local static is initialised once even when several threads arrive together, and
    // the returned reference stays valid.
    static const std::array<Rgb, kSize> table = BuildTable();
    return table;
}

ColorMap::Rgb ColorMap::Color(uint8_t index) { return Table()[index]; }

// The levels are not checked. Red 5, green 0, blue 0 gives 32 + 180 = 212; 5, 5, 5 gives 247, the
// last slot before the tints.
uint8_t ColorMap::CubeIndex(int r, int g, int b) {
    return static_cast<uint8_t>(kCubeFirst + r * kCubeLevels * kCubeLevels + g * kCubeLevels + b);
}

uint8_t ColorMap::IndexFor(Rgb color) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    // Strictly smaller wins, so the ramp (scanned first) keeps exact greys.
    for (int i = 0; i < kTransparent; i++) {
        const Rgb& c = Table()[i];
        const int dr = c.red - color.red;
        const int dg = c.green - color.green;
        const int db = c.blue - color.blue;
        // At most 3 * 255 * 255 = 195075, so an int holds it.
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

std::vector<uint32_t> ColorMap::ToArgb(std::span<const uint8_t> indices) {
    std::vector<uint32_t> out;
    out.reserve(indices.size());
    for (uint8_t index : indices) {
        // Tested before the table is read, since the stored colour of this entry would otherwise
        // come out as an opaque grey. Index 212 becomes 0xFFFF0000.
        if (index == kTransparent) {
            out.push_back(0);
            continue;
        }
        const Rgb& c = Table()[index];
        out.push_back(kOpaque | (uint32_t{c.red} << kRedShift) |
                      (uint32_t{c.green} << kGreenShift) | uint32_t{c.blue});
    }
    return out;
}

}  // namespace kit
