#ifndef KIT_SERVER_RENDER_LOOK_H
#define KIT_SERVER_RENDER_LOOK_H

// The kit's palette. Bevels and borders are tints of the colour behind the
// widget, so they stay in proportion on any view colour.

#include <cstdint>

#include "DrawList.h"

namespace kit::render::look {

constexpr int kTintScale = 1000;  // tints are in thousandths

// Darkens towards black: per_mille 1000 keeps the colour, 0 gives black.
constexpr Color Darken(Color c, int per_mille) {
    auto ch = [per_mille](uint8_t v) {
        return static_cast<uint8_t>((v * per_mille + kTintScale / 2) / kTintScale);
    };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}

// Lightens towards white: per_mille 0 keeps the colour, 1000 gives white.
constexpr Color Lighten(Color c, int per_mille) {
    auto ch = [per_mille](uint8_t v) {
        return static_cast<uint8_t>(v + ((255 - v) * per_mille + kTintScale / 2) / kTintScale);
    };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}

// Halfway between two colours, for the softened corner pixels.
constexpr Color Between(Color a, Color b) {
    return {static_cast<uint8_t>((a.r + b.r + 1) / 2), static_cast<uint8_t>((a.g + b.g + 1) / 2),
            static_cast<uint8_t>((a.b + b.b + 1) / 2), 255};
}

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kFocusBlue{0, 0, 229, 255};  // the keyboard-navigation mark

// Buttons.
constexpr int kFaceLighten = 450;
constexpr int kOutlineDarken = 480;
constexpr int kShadowDarken = 780;
constexpr int kPressedFaceDarken = 860;
constexpr int kPressedShadowDarken = 680;
constexpr int kDefaultRingDarken = 340;
constexpr int kDisabledOutlineDarken = 740;
constexpr int kDisabledHighlightLighten = 650;
constexpr int kDisabledShadowDarken = 900;
constexpr int kDisabledFaceLighten = 300;
constexpr int kDisabledLabelDarken = 600;

// Boxes.
constexpr int kEngraveDarken = 620;
constexpr int kPlainBorderDarken = 560;

}  // namespace kit::render::look

#endif
