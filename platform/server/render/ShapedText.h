#ifndef KIT_SERVER_RENDER_SHAPEDTEXT_H
#define KIT_SERVER_RENDER_SHAPEDTEXT_H

// A line in any script: characters the face lacks drawn from fonts that have
// them, letters joined and ordered by HarfBuzz, right-to-left runs put in
// their visual order by FriBidi. Only a line that needs it (NeedsShaping) is
// laid out here; every other line keeps TextFace's plain layout, pixel for
// pixel, and never loads either library. Not synchronised: Fonts locks.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "DrawList.h"
#include "Image.h"
#include "TextFace.h"

namespace kit::render {

class ShapedText {
public:
    // A face that has the character, or null.
    using Fallback = std::function<TextFace*(char32_t)>;

    // Whether the text holds a character of a script that joins or
    // reorders, a right-to-left one, or one the face has no glyph for.
    static bool NeedsShaping(std::string_view utf8, const TextFace& face);
    // Whether the text's first letter is of a right-to-left script: it is
    // then aligned to the right where it would be to the left, and the other
    // way round.
    static bool StartsRightToLeft(std::string_view utf8);
    // The characters the face has no glyph for (each once, in order).
    static std::vector<char32_t> Missing(std::string_view utf8, const TextFace& face);

    ShapedText(std::string_view utf8, TextFace& primary, const Fallback& fallback);

    int Width() const { return width_; }
    // As TextFace::Render: the line in color, cut after what fits in max_width.
    ImagePtr Render(Color color, int max_width);

    struct Glyph {
        TextFace* face;
        unsigned index;    // 0: the face's missing-glyph box
        int64_t x, y;      // 26.6, y downwards
        int64_t advance;   // 26.6, as shaped: a hidden character's is 0
        size_t character;  // the first of the line's characters it stands for
    };
    // In visual order, left to right.
    const std::vector<Glyph>& Glyphs() const { return glyphs_; }

private:
    struct Run {
        size_t start, end;  // characters [start, end)
        TextFace* face;
        int level;  // bidi embedding level: odd is right to left
    };

    std::vector<int> Levels(const std::vector<char32_t>& text) const;
    static void ToVisualOrder(std::vector<Run>& runs);
    void Shape(const std::vector<char32_t>& text, const Run& run, int64_t* pen);
    void Measure(size_t count);

    TextFace& primary_;
    std::vector<Glyph> glyphs_;  // in visual order, left to right
    int width_ = 0, height_ = 0, x_start_ = 0, y_start_ = 0;
};

}  // namespace kit::render

#endif
