/*
 * Checks a palette whose indices run from 0 to 255, in both directions and as whole pixel buffers.
 * Color turns an index into red, green and blue, IndexFor goes back to the nearest entry, and
 * ToArgb converts a run of indices to 32-bit pixels. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "ColorMap.h"

using kit::ColorMap;
using Rgb = kit::ColorMap::Rgb;

TEST(ColorMap, DocumentedAnchors) {
    const struct {
        int index;
        Rgb rgb;
    } cases[] = {
        {0, {0, 0, 0}},
        {31, {255, 255, 255}},
        {16, {132, 132, 132}},
        {ColorMap::CubeIndex(0, 0, 0), {0, 0, 0}},
        {ColorMap::CubeIndex(5, 0, 0), {255, 0, 0}},
        {ColorMap::CubeIndex(0, 5, 0), {0, 255, 0}},
        {ColorMap::CubeIndex(0, 0, 5), {0, 0, 255}},
        {ColorMap::CubeIndex(4, 0, 0), {204, 0, 0}},
        {ColorMap::CubeIndex(5, 5, 5), {255, 255, 255}},
        {248, {255, 250, 236}},
        {254, {92, 78, 60}},
        {255, {119, 116, 119}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorMap::Color(static_cast<uint8_t>(c.index)), c.rgb) << "index " << c.index;
    EXPECT_EQ(ColorMap::CubeIndex(0, 0, 0), 32);
    EXPECT_EQ(ColorMap::CubeIndex(5, 5, 5), 247);
}

// The 255 indices below the transparent one give 253 colours, because the cube's black (32) and
// white (247) repeat ramp entries 0 and 31.
TEST(ColorMap, OnlyBlackAndWhiteRepeat) {
    std::set<std::tuple<int, int, int>> colours;
    for (int i = 0; i < ColorMap::kTransparent; i++) {
        const Rgb c = ColorMap::Color(static_cast<uint8_t>(i));
        colours.insert({c.red, c.green, c.blue});
    }
    EXPECT_EQ(colours.size(), 253u);
}

// Compares colours, not indices: 32 is black and comes back as 0, so an index comparison would
// fail there.
TEST(ColorMap, EveryColourLooksItselfUp) {
    for (int i = 0; i < ColorMap::kTransparent; i++) {
        const Rgb c = ColorMap::Color(static_cast<uint8_t>(i));
        const uint8_t back = ColorMap::IndexFor(c);
        EXPECT_EQ(ColorMap::Color(back), c) << "index " << i;
    }
}

TEST(ColorMap, LookUpPicksTheNearestAndNeverTransparent) {
    EXPECT_EQ(ColorMap::IndexFor({0, 0, 0}), 0) << "the ramp wins over the cube's black";
    EXPECT_EQ(ColorMap::IndexFor({255, 255, 255}), 31) << "and over its white";
    EXPECT_NE(ColorMap::IndexFor(ColorMap::Color(ColorMap::kTransparent)), ColorMap::kTransparent);
    EXPECT_EQ(ColorMap::IndexFor({250, 10, 5}), ColorMap::CubeIndex(5, 0, 0));
    EXPECT_EQ(ColorMap::IndexFor({3, 3, 3}), 0);
    // One step off entry 248 (255, 250, 236) in each channel.
    EXPECT_EQ(ColorMap::IndexFor({254, 249, 237}), 248);
}

// Alpha is the top byte, then red, green, blue: index 254 is (92, 78, 60), hence 0xFF5C4E3C. Index
// 255 becomes all zero, not its palette colour.
TEST(ColorMap, ArgbKeepsTransparencyAndChannelOrder) {
    const uint8_t pixels[] = {255,
                              0,
                              31,
                              static_cast<uint8_t>(ColorMap::CubeIndex(5, 0, 0)),
                              static_cast<uint8_t>(ColorMap::CubeIndex(0, 0, 5)),
                              254};
    const std::vector<uint32_t> argb = ColorMap::ToArgb(pixels);
    const std::vector<uint32_t> expected = {0x00000000, 0xFF000000, 0xFFFFFFFF,
                                            0xFFFF0000, 0xFF0000FF, 0xFF5C4E3C};
    EXPECT_EQ(argb, expected);
}
