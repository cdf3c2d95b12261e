#ifndef KIT_SERVER_RENDER_TEXTFACE_H
#define KIT_SERVER_RENDER_TEXTFACE_H

// One font file at one pixel size through FreeType: its line metrics, the
// width of a line and the line rasterised. Glyphs are placed on FreeType's
// hinted advances in 26.6 units, floored to whole pixels, with no kerning:
// the shaper the kit used before applied none to these fonts (their kerning
// is not listed for the default script), and lines must come out the same
// pixel for pixel. Not synchronised: the owner (Fonts) locks.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "DrawList.h"
#include "Image.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_StreamRec_ FT_StreamRec;
typedef struct hb_font_t hb_font_t;

namespace kit::render {

class TextFace {
public:
    // Null when the file cannot be read as a scalable font.
    static std::unique_ptr<TextFace> Open(FT_Library library, const std::string& file, int pixels);
    ~TextFace();
    TextFace(const TextFace&) = delete;
    TextFace& operator=(const TextFace&) = delete;

    int Ascent() const { return ascent_; }      // pixels above the baseline
    int Descent() const { return descent_; }    // below the baseline, negative
    int LineSkip() const { return lineskip_; }  // baseline to baseline
    const std::string& File() const { return file_; }

    // The width of the line's image; 0 for empty text.
    int Width(std::string_view utf8);
    // The line in color with alpha = coverage, cut after the last character
    // that fits in max_width; null when nothing is left to draw.
    ImagePtr Render(std::string_view utf8, Color color, int max_width);

    // --- for ShapedText, which lays out glyphs of several faces ---
    struct Glyph {
        bool measured = false;
        int advance = 0;  // 26.6
        // Box from the hinted outline's metrics, which sizes the line.
        int box_left = 0, box_top = 0, box_width = 0, box_rows = 0;
        bool rendered = false;
        // Coverage as FreeType rasterises it, which is what gets drawn.
        int left = 0, top = 0, width = 0, rows = 0;
        std::vector<uint8_t> coverage;
    };
    int Height() const { return height_; }  // ascender to descender
    unsigned GlyphIndex(char32_t c) const;  // 0: none
    bool HasGlyph(char32_t c) const { return GlyphIndex(c) != 0; }
    const Glyph& Measured(unsigned index);
    const Glyph& Rendered(unsigned index);
    // HarfBuzz's view of the face, made on first use; null without HarfBuzz.
    hb_font_t* ShapingFont();
    // The text's characters: a malformed sequence is one U+FFFD for its lead
    // byte, a NUL ends it.
    static std::vector<char32_t> Characters(std::string_view utf8);
    // Default-ignorable characters take no room and show nothing.
    static bool Invisible(char32_t c);
    // The glyph's coverage in color into image, its bitmap's origin at x, y;
    // alpha 0 counts as opaque and overlapping glyphs OR their alpha.
    static void Paint(Image& image, const Glyph& glyph, int x, int y, Color color);

private:
    struct Placed {
        unsigned index;
        int64_t x;  // 26.6
    };
    struct Line {
        std::vector<Placed> glyphs;
        int width = 0, height = 0;
        int x_start = 0, y_start = 0;
    };

    TextFace();
    bool SetUp(int pixels);
    // Whether a glyph comes out inked: FreeType opens some damaged files (zeroed
    // outlines or hinting programs) whose every label would then draw blank.
    bool Draws();
    // The glyphs of text laid out; with max_width > 0 only those that fit.
    Line Layout(const std::vector<unsigned>& indices, int max_width);
    std::vector<unsigned> Indices(std::string_view utf8) const;

    // The file is read as needed rather than mapped: mapped, most of each
    // font would count as the game's resident memory for the few glyphs drawn.
    std::unique_ptr<FT_StreamRec> stream_;
    std::string file_;
    FT_Face face_ = nullptr;
    int ascent_ = 0, descent_ = 0, height_ = 0, lineskip_ = 0;
    std::unordered_map<unsigned, Glyph> glyphs_;
    hb_font_t* shaping_font_ = nullptr;
};

}  // namespace kit::render

#endif
