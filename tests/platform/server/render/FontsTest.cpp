// Font lookup, sizes in pixels, faces, and the missing-font path.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>

#include "Fonts.h"
#include "RenderProbe.h"

namespace kit::render::test {
namespace {

namespace fs = std::filesystem;

// Points the font search at a directory for one test and restores it after.
class FontDirectory {
public:
    explicit FontDirectory(std::optional<std::string> dir) {
        Fonts::Get().OverrideFontDirectory(std::move(dir));
    }
    // The fonts are shared by the whole process, so an override left behind would reach later
    // tests. A destructor also runs when a failed ASSERT returns early.
    ~FontDirectory() { Fonts::Get().OverrideFontDirectory(std::nullopt); }
};

TEST(Fonts, ReadyWithTheSystemFonts) {
    std::string error;
    EXPECT_EQ(Fonts::Get().InitCheck(&error), B_OK) << error;
}

TEST(Fonts, SizesArePixelsPerEm) {
    for (FontFace face : {FontFace::Plain, FontFace::Bold, FontFace::Fixed}) {
        for (float size : {10.0f, 12.0f, 30.0f}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(face) << " " << size);
            auto m = Fonts::Get().GetMetrics({face, size});
            // DejaVu's ascent + descent is about 1.16 em; hinting rounds each part.
            EXPECT_GE(m.ascent + m.descent, size);
            // At 10 pixels the sum must lie between 10 and 13.5. The slack above 11.6 is for
            // rounding, while reading the size as points at 96 dpi would give about 15.5 and fail.
            EXPECT_LE(m.ascent + m.descent, size * 1.35f);
            EXPECT_GE(m.line_height, m.ascent + m.descent);
            EXPECT_GT(m.descent, 0) << "descent is below the baseline, positive";
        }
    }
    // The sizes differ by a factor of 2.5; asking only for more than double leaves room for hinted
    // widths that do not scale exactly.
    EXPECT_GT(Fonts::Get().StringWidth({FontFace::Plain, 30.0f}, "Roll"),
              2 * Fonts::Get().StringWidth({FontFace::Plain, 12.0f}, "Roll"));
}

TEST(Fonts, FacesAreTheRightOnes) {
    const FontStyle plain{FontFace::Plain, 12.0f}, bold{FontFace::Bold, 12.0f},
        fixed{FontFace::Fixed, 12.0f};
    Fonts& fonts = Fonts::Get();
    // Widths tell the faces apart without looking at pixels: a face that quietly fell back to
    // another would break one of these comparisons.
    EXPECT_GT(fonts.StringWidth(bold, "Grand Total"), fonts.StringWidth(plain, "Grand Total"));
    EXPECT_EQ(fonts.StringWidth(fixed, "iiiiii"), fonts.StringWidth(fixed, "MMMMMM"))
        << "monospaced";
    EXPECT_LT(fonts.StringWidth(plain, "iiiiii"), fonts.StringWidth(plain, "MMMMMM"))
        << "proportional";
    EXPECT_EQ(fonts.StringWidth(plain, ""), 0);
}

TEST(Fonts, OddSizesAreKeptInRange) {
    struct Case {
        float size;
        int pixels;
    };
    // Sizes round to the nearest pixel and are held to 1 through 256. Infinity gives 10, not 256,
    // so values that are not finite have to be caught before the limits apply; NaN would also slip
    // through ordinary comparisons.
    for (Case c : {Case{10.0f, 10}, Case{10.4f, 10}, Case{10.6f, 11}, Case{0.0f, 1}, Case{-3.0f, 1},
                   Case{1e9f, 256}, Case{std::numeric_limits<float>::infinity(), 10},
                   Case{std::numeric_limits<float>::quiet_NaN(), 10}}) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(Fonts::PixelSize({FontFace::Plain, c.size}), c.pixels);
    }
}

TEST(Fonts, FallbackDirectoryServesTheSameFonts) {
    int normal = Fonts::Get().StringWidth({FontFace::Bold, 12.0f}, "Grand Total");
    FontDirectory dir(std::string("/usr/share/fonts/truetype/dejavu"));
    std::string error;
    EXPECT_EQ(Fonts::Get().InitCheck(&error), B_OK) << error;
    EXPECT_EQ(Fonts::Get().StringWidth({FontFace::Bold, 12.0f}, "Grand Total"), normal);
}

TEST(Fonts, NoFontIsAClearErrorAndDrawsNoText) {
    fs::path empty = fs::temp_directory_path() / ("kit_render_nofont_" + std::to_string(getpid()));
    fs::create_directories(empty);
    {
        FontDirectory dir(empty.string());
        std::string error;
        EXPECT_EQ(Fonts::Get().InitCheck(&error), B_ENTRY_NOT_FOUND);
        EXPECT_EQ(error, "no usable font: could not open DejaVu Sans (install fonts-dejavu-core)");
        EXPECT_EQ(Fonts::Get().StringWidth({FontFace::Plain, 10.0f}, "Roll"), 0);
        EXPECT_EQ(Fonts::Get().GetMetrics({FontFace::Plain, 10.0f}).line_height, 0);
        // Widgets still draw, just without their labels.
        ButtonOp b{{0, 0, 59, 29}, {0, 0, 59, 29}, "Roll", {FontFace::Plain, 10.0f}, kGround};
        TextOp t{{0, 30, 59, 49},
                 {0, 30, 59, 49},
                 "Roll\nagain",
                 {FontFace::Plain, 10.0f},
                 {0, 0, 0, 255}};
        DrawList list = ListOf(60, 50, b);
        list.ops.push_back(t);
        RenderProbe probe(list);
        EXPECT_GT(probe.DarkestLuma({8, 8, 51, 21}), 200) << "no label";
        EXPECT_FALSE(probe.Ink({0, 30, 59, 49}));
        EXPECT_LT(probe.DarkestLuma({0, 0, 59, 0}), 200) << "the bevel is there";
    }
    // Only the bold face missing: the message names it.
    fs::path partial =
        fs::temp_directory_path() / ("kit_render_partial_" + std::to_string(getpid()));
    fs::create_directories(partial);
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSansMono.ttf"})
        fs::copy_file(fs::path("/usr/share/fonts/truetype/dejavu") / name, partial / name,
                      fs::copy_options::overwrite_existing);
    {
        FontDirectory dir(partial.string());
        std::string error;
        EXPECT_EQ(Fonts::Get().InitCheck(&error), B_ENTRY_NOT_FOUND);
        EXPECT_EQ(error,
                  "no usable font: could not open DejaVu Sans Bold (install fonts-dejavu-core)");
        EXPECT_GT(Fonts::Get().StringWidth({FontFace::Plain, 10.0f}, "Roll"), 0)
            << "the faces that exist still work";
    }
    fs::remove_all(empty);
    fs::remove_all(partial);
    std::string error;
    EXPECT_EQ(Fonts::Get().InitCheck(&error), B_OK) << "restored: " << error;
}

// The font file's bytes with one of its tables overwritten with zeros, as a
// damaged disk would leave them; the table directory itself stays intact.
std::string WithTableZeroed(const std::string& font, std::string_view tag) {
    // The table count is a 16-bit number at byte 4. Each 16-byte record from byte 12 on holds a
    // tag, a checksum, an offset at +8 and a length at +12.
    constexpr size_t kCountAt = 4, kDirectoryAt = 12, kRecordSize = 16;
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        // Font files are big-endian. Without the unsigned cast, a byte such as 0x80 could extend
        // its sign and overwrite the higher bytes already collected.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(font[at + i]);
        return v;
    };
    // Reading four bytes at the count puts it in the upper half: 0x00130100 shifted right by 16
    // gives 0x13, or 19 tables.
    const size_t tables = (u32(kCountAt) >> 16) & 0xFFFF;
    std::string out = font;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = kDirectoryAt + i * kRecordSize;
        if (std::string_view(font).substr(record, 4) != tag) continue;
        const size_t offset = u32(record + 8), length = u32(record + 12);
        // Replacing with the same number of bytes keeps the file's length, so the offsets of the
        // other tables still hold.
        out.replace(offset, length, length, '\0');
        return out;
    }
    ADD_FAILURE() << "no table " << tag;
    return out;
}

TEST(Fonts, ADamagedFontFileIsNotUsed) {
    const fs::path usual = "/usr/share/fonts/truetype/dejavu";
    std::ifstream in(usual / "DejaVuSans-Bold.ttf", std::ios::binary);
    const std::string bold((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bold.empty());
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The last ones open as fonts, but none of their glyphs can be drawn.
    const Case cases[] = {
        {"empty", ""},
        {"not a font", std::string(4096, 'x')},
        {"cut short", bold.substr(0, bold.size() / 2)},
        {"outlines zeroed", WithTableZeroed(bold, "glyf")},
        {"glyph locations zeroed", WithTableZeroed(bold, "loca")},
        {"hinting program zeroed", WithTableZeroed(bold, "fpgm")},
    };
    fs::path dir = fs::temp_directory_path() / ("kit_render_damaged_" + std::to_string(getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(dir);
        for (const char* name : {"DejaVuSans.ttf", "DejaVuSansMono.ttf"})
            fs::copy_file(usual / name, dir / name, fs::copy_options::overwrite_existing);
        std::ofstream(dir / "DejaVuSans-Bold.ttf", std::ios::binary) << c.bytes;
        {
            FontDirectory fonts(dir.string());
            std::string error;
            EXPECT_EQ(Fonts::Get().InitCheck(&error), B_BAD_DATA);
            EXPECT_NE(error.find("could not open DejaVu Sans Bold"), std::string::npos) << error;
            EXPECT_NE(error.find((dir / "DejaVuSans-Bold.ttf").string() +
                                 " is damaged; reinstall fonts-dejavu-core"),
                      std::string::npos)
                << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            EXPECT_EQ(Fonts::Get().StringWidth({FontFace::Bold, 12.0f}, "Roll"), 0);
            EXPECT_GT(Fonts::Get().StringWidth({FontFace::Plain, 12.0f}, "Roll"), 0);
        }
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace kit::render::test
