#include "TextFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "HarfBuzz.h"
#include "Utf8.h"

namespace kit::render {

namespace {

constexpr int kPixelDpi = 72;     // at 72 dpi a point is a pixel, so the size is the em in pixels
constexpr int kSubpixelBits = 6;  // 26.6
constexpr int kAdvanceToSubpixel = 10;  // FT_Get_Advance gives 16.16
constexpr uint8_t kFullCoverage = 255;
constexpr uint32_t kAlphaShift = 24, kRedShift = 16, kGreenShift = 8;
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kProbeCharacter = U'0';  // every score is drawn with digits

// Clearing the low six bits rounds towards minus infinity, where a bare division would round
// towards zero: -1 gives -1, not 0. Ceil builds on it, so 65 gives 2 and -1 gives 0.
int64_t Floor(int64_t v) { return (v & -64) / 64; }
int Ceil(int64_t v) { return static_cast<int>(Floor(v + 63)); }

}  // namespace

// Decodes UTF-8 the way a shaper does: a malformed sequence becomes one
// replacement character for its lead byte and decoding goes on after it.
std::vector<char32_t> TextFace::Characters(std::string_view utf8) {
    // A NUL ends the text, as in a C string.
    const std::string_view text = utf8.substr(0, utf8.find('\0'));
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t cp = c;
        size_t length = 1;
        if (c >= 0x80) {
            length = DecodeUtf8(text, i, &cp);
            if (length == 0) length = 1, cp = kReplacement;
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

// Soft hyphen, zero-width and bidi controls, variation selectors...
bool TextFace::Invisible(char32_t c) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range kRanges[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},
        {0x17B4, 0x17B5},   {0x180B, 0x180E}, {0x200B, 0x200F},   {0x202A, 0x202E},
        {0x2060, 0x206F},   {0x3164, 0x3164}, {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
        {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
        {0xE0000, 0xE0FFF},
    };
    for (const Range& r : kRanges)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

namespace {

unsigned long ReadFile(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                       unsigned long count) {
    // A count of 0 is a seek: 0 means it succeeded.
    if (count == 0) return offset <= stream->size ? 0 : 1;
    // FreeType takes fewer bytes than asked for as an error, and network and
    // FUSE file systems may stop short or be interrupted by a signal.
    unsigned long done = 0;
    while (done < count) {
        // Reads at an explicit offset, so the descriptor's own position plays no part and a seek
        // needs only the range check above.
        const ssize_t got = pread(static_cast<int>(stream->descriptor.value), buffer + done,
                                  count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<unsigned long>(got);
    }
    return done;
}

void CloseFile(FT_Stream stream) { ::close(static_cast<int>(stream->descriptor.value)); }

// A Unicode character map, UCS-4 first.
void ChooseCharmap(FT_Face face) {
    // The full map comes first because the others of platform 3 stop at U+FFFF. If neither pass
    // finds a map, the face keeps the one FreeType selected on opening, if any.
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if (map->platform_id == 3 && map->encoding_id == 10) {
            FT_Set_Charmap(face, map);
            return;
        }
    }
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if ((map->platform_id == 3 && (map->encoding_id == 1 || map->encoding_id == 0)) ||
            (map->platform_id == 2 && map->encoding_id == 1) || map->platform_id == 0) {
            FT_Set_Charmap(face, map);
            return;
        }
    }
}

}  // namespace

// On the heap because FreeType keeps a pointer to the stream for as long as the face is open, so
// its address must not change.
TextFace::TextFace() : stream_(std::make_unique<FT_StreamRec>()) {}

std::unique_ptr<TextFace> TextFace::Open(FT_Library library, const std::string& file, int pixels) {
    if (library == nullptr) return nullptr;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_size <= 0) {
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<TextFace> text(new TextFace());
    text->file_ = file;
    FT_StreamRec& stream = *text->stream_;
    stream.size = static_cast<unsigned long>(info.st_size);
    stream.descriptor.value = fd;
    stream.read = ReadFile;
    stream.close = CloseFile;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream;
    // From here FreeType closes the file, even when opening the face fails.
    if (FT_Open_Face(library, &args, 0, &text->face_) != 0) {
        text->face_ = nullptr;
        return nullptr;
    }
    if (!text->SetUp(pixels) || !text->Draws()) return nullptr;
    return text;
}

TextFace::~TextFace() {
    if (shaping_font_ != nullptr) HarfBuzz::Get()->FontDestroy(shaping_font_);
    if (face_ != nullptr) FT_Done_Face(face_);
}

bool TextFace::SetUp(int pixels) {
    if (!FT_IS_SCALABLE(face_)) return false;
    ChooseCharmap(face_);
    // A width of 0 means the same as the height. The size goes in as 26.6, so 12 pixels are passed
    // as 768.
    if (FT_Set_Char_Size(face_, 0, FT_F26Dot6{pixels} << kSubpixelBits, kPixelDpi, kPixelDpi) != 0)
        return false;
    const FT_Fixed y_scale = face_->size->metrics.y_scale;
    // Font units times y_scale give 26.6 pixels, then rounded up. With 2048 units to the em at 12
    // pixels, an ascender of 1900 gives 713, or 12 whole pixels, and a descender of -500 gives -2.
    // The height is rounded from the unrounded difference, 900, to 15, so it can exceed ascent
    // minus descent, here 14.
    ascent_ = Ceil(FT_MulFix(face_->ascender, y_scale));
    descent_ = Ceil(FT_MulFix(face_->descender, y_scale));
    height_ = Ceil(FT_MulFix(face_->ascender - face_->descender, y_scale));
    lineskip_ = Ceil(FT_MulFix(face_->height, y_scale));
    return true;
}

bool TextFace::Draws() {
    // A face may open and scale well and yet leave no ink, so one glyph is really rendered and
    // searched for any non-zero coverage.
    const Glyph& glyph = Rendered(FT_Get_Char_Index(face_, kProbeCharacter));
    return std::any_of(glyph.coverage.begin(), glyph.coverage.end(),
                       [](uint8_t c) { return c != 0; });
}

const TextFace::Glyph& TextFace::Measured(unsigned index) {
    Glyph& glyph = glyphs_[index];
    if (glyph.measured) return glyph;
    // Set before the FreeType calls, so a glyph that fails to load is not tried again on every
    // line that uses it.
    glyph.measured = true;
    FT_Fixed advance = 0;
    // Adds half a unit before dropping ten bits, so the advance is rounded, not cut: 7.5 pixels
    // come as 491520 and are stored as 480. The fraction is kept for Layout to add up.
    if (FT_Get_Advance(face_, index, FT_LOAD_DEFAULT, &advance) == 0)
        glyph.advance =
            static_cast<int>((advance + (1 << (kAdvanceToSubpixel - 1))) >> kAdvanceToSubpixel);
    if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) != 0) return glyph;
    const FT_GlyphSlot slot = face_->glyph;
    glyph.box_left = slot->bitmap_left;
    glyph.box_top = slot->bitmap_top;
    glyph.box_rows = static_cast<int>(slot->bitmap.rows);
    glyph.box_width = static_cast<int>(slot->bitmap.width);
    if (glyph.box_left == 0 && glyph.box_top == 0 && glyph.box_rows == 0 && glyph.box_width == 0) {
        // An outline has no bitmap until rendered: the box comes from its metrics.
        const FT_Glyph_Metrics& m = slot->metrics;
        // The left side rounds down and the right side up, so partly covered columns count. A
        // bearing of 32 and a width of 400 run from 0.5 to 6.75 pixels and give a box from 0 to 7.
        const int min_x = static_cast<int>(Floor(m.horiBearingX));
        const int max_x = Ceil(m.horiBearingX + m.width);
        const int max_y = static_cast<int>(Floor(m.horiBearingY));
        const int min_y = max_y - Ceil(m.height);
        glyph.box_left = min_x;
        glyph.box_top = max_y;
        glyph.box_rows = max_y - min_y;
        glyph.box_width = max_x - min_x;
    }
    return glyph;
}

const TextFace::Glyph& TextFace::Rendered(unsigned index) {
    Measured(index);
    Glyph& glyph = glyphs_[index];
    if (glyph.rendered) return glyph;
    glyph.rendered = true;
    // Loaded again even though Measured has just run, because that call may have returned a stored
    // result while the slot holds another glyph. On failure the coverage stays empty and the glyph
    // draws nothing.
    if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return glyph;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = glyph.width == 0 ? 0 : static_cast<int>(bitmap.rows);
    // Starts at zero, so a pixel mode handled by neither branch below comes out blank.
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.rows, 0);
    for (int y = 0; y < glyph.rows; ++y) {
        // Source rows are pitch bytes apart and may be padded, while coverage rows are packed at
        // exactly the glyph's width.
        const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        uint8_t* dst = glyph.coverage.data() + static_cast<size_t>(y) * glyph.width;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::memcpy(dst, src, static_cast<size_t>(glyph.width));
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            constexpr unsigned kHighBit = 0x80;
            // Eight pixels to a byte, leftmost in the high bit: pixel 10 is bit 0x20 of byte 1.
            for (int x = 0; x < glyph.width; ++x)
                dst[x] = (src[x / 8] & (kHighBit >> (x % 8))) != 0 ? kFullCoverage : 0;
        }
    }
    return glyph;
}

std::vector<unsigned> TextFace::Indices(std::string_view utf8) const {
    std::vector<unsigned> indices;
    for (char32_t c : Characters(utf8))
        if (!Invisible(c)) indices.push_back(FT_Get_Char_Index(face_, c));
    return indices;
}

unsigned TextFace::GlyphIndex(char32_t c) const { return FT_Get_Char_Index(face_, c); }

hb_font_t* TextFace::ShapingFont() {
    if (shaping_font_ != nullptr) return shaping_font_;
    const HarfBuzz* hb = HarfBuzz::Get();
    if (hb == nullptr) return nullptr;
    shaping_font_ = hb->FtFontCreateReferenced(face_);
    // Hinted advances, as the plain layout takes them.
    hb->FtFontSetLoadFlags(shaping_font_, FT_LOAD_DEFAULT);
    return shaping_font_;
}

void TextFace::Paint(Image& image, const Glyph& glyph, int x, int y, Color color) {
    const uint32_t alpha = color.a != 0 ? color.a : kFullCoverage;
    const int x0 = std::max(x, 0), x1 = std::min(x + glyph.width, image.w);
    const int y0 = std::max(y, 0), y1 = std::min(y + glyph.rows, image.h);
    for (int py = y0; py < y1; ++py) {
        const uint8_t* src = glyph.coverage.data() + static_cast<size_t>(py - y) * glyph.width;
        uint32_t* dst = image.Row(py);
        for (int px = x0; px < x1; ++px) {
            uint32_t a = src[px - x];
            if (alpha != kFullCoverage) {
                a *= alpha;
                a = (a + 1 + (a >> 8)) >> 8;  // a / 255, as the blended text was made
            }
            // Overlapping glyphs combine their alpha bits, as before.
            dst[px] |= a << kAlphaShift;
        }
    }
}

TextFace::Line TextFace::Layout(const std::vector<unsigned>& indices, int max_width) {
    Line line;
    // 64 bits: a line of a few hundred thousand characters is measured whole.
    int64_t x = 0;
    // The extent starts at the pen origin and the full font height, so it can only grow: min_x and
    // min_y are never above 0, and height is at least height_.
    int64_t min_x = 0, max_x = 0;
    int min_y = 0, max_y = height_;
    for (size_t i = 0; i < indices.size(); ++i) {
        const Glyph& glyph = Measured(indices[i]);
        const int64_t at = x;
        x += glyph.advance;
        const int64_t left = Floor(at) + glyph.box_left;
        const int top = ascent_ - glyph.box_top;
        min_x = std::min(min_x, left);
        max_x = std::max(max_x, left + glyph.box_width);
        min_y = std::min(min_y, top);
        max_y = std::max(max_y, top + glyph.box_rows);
        if (max_width > 0) {
            // A line cut short keeps the glyphs whose extent still fits.
            const int64_t extent = std::max(max_x, Floor(x)) - min_x;
            // By now the extents include the glyph that did not fit. With advances of 7 pixels and
            // a limit of 20, two glyphs are kept but the width comes out as 21, which is why
            // Render lays a shortened line out afresh.
            if (extent > max_width) break;
            line.glyphs.push_back({indices[i], at});
            if (extent == max_width) break;
        } else {
            line.glyphs.push_back({indices[i], at});
        }
    }
    // The final advance counts too, so trailing spaces widen the line.
    max_x = std::max(max_x, Floor(x));
    // Shifts everything right when a glyph reaches left of the origin: a min_x of -2 gives a start
    // of 2, and that glyph lands on column 0.
    line.x_start = static_cast<int>(min_x < 0 ? -min_x : 0);
    line.y_start = min_y < 0 ? -min_y : 0;
    line.width = static_cast<int>(std::min<int64_t>(max_x - min_x, INT_MAX));
    line.height = max_y - min_y;
    return line;
}

// A limit of 0 means none. Only Measured is used, so no glyph is rasterised just to find a width.
int TextFace::Width(std::string_view utf8) { return Layout(Indices(utf8), 0).width; }

ImagePtr TextFace::Render(std::string_view utf8, Color color, int max_width) {
    std::vector<unsigned> indices = Indices(utf8);
    Line line = Layout(indices, max_width);
    if (line.glyphs.size() < indices.size()) {
        // Laid out again without what was cut, which kerned into it.
        indices.resize(line.glyphs.size());
        line = Layout(indices, 0);
    }
    if (line.glyphs.empty() || line.width <= 0 || line.height <= 0) return nullptr;
    ImagePtr image = NewImage(line.width, line.height);
    if (!image) return nullptr;
    // Colour everywhere, alpha from the coverage.
    image->Fill((uint32_t{color.r} << kRedShift) | (uint32_t{color.g} << kGreenShift) | color.b);
    for (const Placed& placed : line.glyphs) {
        const Glyph& glyph = Rendered(placed.index);
        Paint(*image, glyph, line.x_start + static_cast<int>(Floor(placed.x)) + glyph.left,
              line.y_start + ascent_ - glyph.top, color);
    }
    return image;
}

}  // namespace kit::render
