#include "ShapedText.h"

#include <algorithm>
#include <climits>

#include "FriBidi.h"
#include "HarfBuzz.h"

namespace kit::render {

namespace {

constexpr uint32_t kRedShift = 16, kGreenShift = 8;

int64_t Floor(int64_t v) { return (v & -64) / 64; }

struct Range {
    char32_t first, last;
};

bool In(const Range* begin, const Range* end, char32_t c) {
    return std::any_of(begin, end, [c](const Range& r) { return c >= r.first && c <= r.last; });
}

// Written right to left: Hebrew, Arabic, Syriac, Thaana, N'Ko... and their
// presentation forms.
constexpr Range kRightToLeft[] = {
    {0x0590, 0x08FF}, {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFF}, {0x10800, 0x10FFF}, {0x1E800, 0x1EFFF},
};
// Scripts whose letters join, combine or reorder: Indic, South-East Asian,
// Tibetan, Mongolian, Hangul jamo, and the right-to-left ones.
constexpr Range kComplex[] = {
    {0x0590, 0x08FF}, {0x0900, 0x0DFF},   {0x0E00, 0x0FFF},   {0x1000, 0x109F},   {0x1100, 0x11FF},
    {0x1700, 0x18AF}, {0x1A00, 0x1AAF},   {0x1B00, 0x1BFF},   {0xA800, 0xABFF},   {0xFB1D, 0xFDFF},
    {0xFE70, 0xFEFF}, {0x10800, 0x10FFF}, {0x11000, 0x11FFF}, {0x1E800, 0x1EFFF},
};

bool RightToLeft(char32_t c) { return In(std::begin(kRightToLeft), std::end(kRightToLeft), c); }
bool Complex(char32_t c) { return In(std::begin(kComplex), std::end(kComplex), c); }

// Spaces, digits and punctuation go with the letters around them.
bool Neutral(char32_t c) { return c < 0x80 && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

bool PlainAscii(std::string_view utf8) {
    return std::all_of(utf8.begin(), utf8.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool ShapedText::NeedsShaping(std::string_view utf8, const TextFace& face) {
    if (PlainAscii(utf8)) return false;  // the English cost: one pass over the bytes
    for (char32_t c : TextFace::Characters(utf8)) {
        if (c < 0x80 || TextFace::Invisible(c)) continue;
        if (Complex(c) || !face.HasGlyph(c)) return true;
    }
    return false;
}

bool ShapedText::StartsRightToLeft(std::string_view utf8) {
    if (PlainAscii(utf8)) return false;
    for (char32_t c : TextFace::Characters(utf8)) {
        if (RightToLeft(c)) return true;
        // Letters of the left-to-right scripts decide too; marks, digits,
        // spaces and punctuation do not.
        const bool ascii_letter = c < 0x80 && (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
        if (ascii_letter ||
            (c >= 0xC0 && c < 0x2000 && c != 0xD7 && c != 0xF7 && !(c >= 0x0300 && c <= 0x036F)) ||
            (c >= 0x3040 && c <= 0xD7FF))
            return false;
    }
    return false;
}

std::vector<char32_t> ShapedText::Missing(std::string_view utf8, const TextFace& face) {
    std::vector<char32_t> missing;
    for (char32_t c : TextFace::Characters(utf8)) {
        if (c < 0x80 || TextFace::Invisible(c) || face.HasGlyph(c)) continue;
        if (std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
    }
    return missing;
}

ShapedText::ShapedText(std::string_view utf8, TextFace& primary, const Fallback& fallback)
    : primary_(primary) {
    const std::vector<char32_t> text = TextFace::Characters(utf8);
    const std::vector<int> levels = Levels(text);
    std::vector<Run> runs;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        TextFace* face = &primary;
        if (!runs.empty() && Neutral(c) && runs.back().face->HasGlyph(c)) {
            face = runs.back().face;
        } else if (!TextFace::Invisible(c) && !primary.HasGlyph(c)) {
            if (TextFace* other = fallback(c)) face = other;
        }
        if (runs.empty() || runs.back().face != face || runs.back().level != levels[i])
            runs.push_back({i, i, face, levels[i]});
        runs.back().end = i + 1;
    }
    ToVisualOrder(runs);
    int64_t pen = 0;
    for (const Run& run : runs) Shape(text, run, &pen);
    Measure(glyphs_.size());
}

std::vector<int> ShapedText::Levels(const std::vector<char32_t>& text) const {
    std::vector<int> levels(text.size(), 0);
    const FriBidi* bidi =
        std::any_of(text.begin(), text.end(), RightToLeft) ? FriBidi::Get() : nullptr;
    if (bidi == nullptr || text.empty()) return levels;
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> found(text.size());
    bidi->GetBidiTypes(chars.data(), length, types.data());
    bidi->GetBracketTypes(chars.data(), length, types.data(), brackets.data());
    // The paragraph's direction is its first strong letter's.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (bidi->GetParEmbeddingLevels(types.data(), brackets.data(), length, &direction,
                                    found.data()) == 0)
        return levels;
    std::copy(found.begin(), found.end(), levels.begin());
    return levels;
}

void ShapedText::ToVisualOrder(std::vector<Run>& runs) {
    // From the highest level down to the lowest odd one, every stretch of
    // runs at that level or above reverses.
    int highest = 0, lowest_odd = INT_MAX;
    for (const Run& run : runs) {
        highest = std::max(highest, run.level);
        if (run.level % 2 == 1) lowest_odd = std::min(lowest_odd, run.level);
    }
    for (int level = highest; level >= lowest_odd && level > 0; --level) {
        for (auto it = runs.begin(); it != runs.end();) {
            if (it->level < level) {
                ++it;
                continue;
            }
            auto end =
                std::find_if(it, runs.end(), [level](const Run& r) { return r.level < level; });
            std::reverse(it, end);
            it = end;
        }
    }
}

void ShapedText::Shape(const std::vector<char32_t>& text, const Run& run, int64_t* pen) {
    const bool rtl = run.level % 2 == 1;
    const HarfBuzz* hb = HarfBuzz::Get();
    hb_font_t* font = hb != nullptr ? run.face->ShapingFont() : nullptr;
    if (font == nullptr) {
        // Without HarfBuzz: the glyphs side by side, right to left runs reversed.
        for (size_t k = 0; k < run.end - run.start; ++k) {
            const size_t at = rtl ? run.end - 1 - k : run.start + k;
            const char32_t c = text[at];
            if (TextFace::Invisible(c)) continue;
            const unsigned index = run.face->GlyphIndex(c);
            const int64_t advance = run.face->Measured(index).advance;
            glyphs_.push_back({run.face, index, *pen, 0, advance, at});
            *pen += advance;
        }
        return;
    }
    hb_buffer_t* buffer = hb->BufferCreate();
    // The whole line is the context, so that letters join across runs.
    hb->BufferAddUtf32(buffer, reinterpret_cast<const uint32_t*>(text.data()),
                       static_cast<int>(text.size()), static_cast<unsigned>(run.start),
                       static_cast<int>(run.end - run.start));
    hb->BufferSetDirection(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb->BufferGuessSegmentProperties(buffer);
    hb->Shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb->BufferGetGlyphInfos(buffer, &count);
    const hb_glyph_position_t* positions = hb->BufferGetGlyphPositions(buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
        // HarfBuzz gives a right-to-left run in visual order already.
        glyphs_.push_back({run.face, infos[i].codepoint, *pen + positions[i].x_offset,
                           -static_cast<int64_t>(positions[i].y_offset), positions[i].x_advance,
                           infos[i].cluster});
        *pen += positions[i].x_advance;
    }
    hb->BufferDestroy(buffer);
}

void ShapedText::Measure(size_t count) {
    int64_t min_x = 0, max_x = 0, end = 0;
    int min_y = 0, max_y = primary_.Height();
    for (size_t i = 0; i < count; ++i) {
        const Glyph& placed = glyphs_[i];
        const TextFace::Glyph& glyph = placed.face->Measured(placed.index);
        const int64_t left = Floor(placed.x) + glyph.box_left;
        const int top = primary_.Ascent() - glyph.box_top + static_cast<int>(Floor(placed.y));
        min_x = std::min(min_x, left);
        max_x = std::max(max_x, left + glyph.box_width);
        min_y = std::min(min_y, top);
        max_y = std::max(max_y, top + glyph.box_rows);
        end = std::max(end, placed.x + placed.advance);
    }
    max_x = std::max(max_x, Floor(end));
    x_start_ = static_cast<int>(min_x < 0 ? -min_x : 0);
    y_start_ = min_y < 0 ? -min_y : 0;
    width_ = static_cast<int>(std::min<int64_t>(max_x - min_x, INT_MAX));
    height_ = max_y - min_y;
}

ImagePtr ShapedText::Render(Color color, int max_width) {
    if (max_width > 0 && width_ > max_width) {
        // Cut after the last glyph that still fits, as a plain line is cut.
        size_t keep = glyphs_.size();
        while (keep > 0) {
            Measure(keep);
            if (width_ <= max_width) break;
            --keep;
        }
        glyphs_.resize(keep);
    }
    if (glyphs_.empty() || width_ <= 0 || height_ <= 0) return nullptr;
    ImagePtr image = NewImage(width_, height_);
    if (!image) return nullptr;
    image->Fill((uint32_t{color.r} << kRedShift) | (uint32_t{color.g} << kGreenShift) | color.b);
    for (const Glyph& placed : glyphs_) {
        const TextFace::Glyph& glyph = placed.face->Rendered(placed.index);
        TextFace::Paint(
            *image, glyph, x_start_ + static_cast<int>(Floor(placed.x)) + glyph.left,
            y_start_ + primary_.Ascent() - glyph.top + static_cast<int>(Floor(placed.y)), color);
    }
    return image;
}

}  // namespace kit::render
