#ifndef KIT_SERVER_RENDER_FONTS_H
#define KIT_SERVER_RENDER_FONTS_H

// The kit's fonts: files at their usual paths (fontconfig finds missing ones),
// opened per face and pixel size on first use, plus the cache of rasterised
// text. One instance per process; every call is thread-safe.

#include <Errors.h>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DrawList.h"
#include "ShapedText.h"
#include "TextCache.h"
#include "TextFace.h"

typedef struct FT_LibraryRec_* FT_Library;

namespace kit::render {

class Fonts {
public:
    struct Metrics {
        int ascent = 0;       // pixels above the baseline
        int descent = 0;      // pixels below the baseline (positive)
        int line_height = 0;  // baseline to baseline
    };

    static Fonts& Get();

    // B_OK when every face can be opened; otherwise not, with a one-line
    // message (without the program's name, which its caller puts first).
    status_t InitCheck(std::string* error);

    // Sizes are pixels per em, rounded to whole pixels and kept to a sane range.
    static int PixelSize(const FontStyle& font);

    // Zero when the face cannot be opened.
    int StringWidth(const FontStyle& font, std::string_view utf8);
    Metrics GetMetrics(const FontStyle& font);

    // One line of antialiased text in color, the baseline Metrics::ascent rows
    // from its top; null for empty text or when the face cannot be opened.
    TextImage RenderLine(const FontStyle& font, std::string_view utf8, Color color);

    // What a line is drawn with, left to right: each glyph's font file, its
    // index there (0 is that font's missing-glyph box) and which of the
    // line's characters it stands for; for checks that a language's text
    // comes out whole. Empty when the face cannot be opened.
    struct DrawnGlyph {
        std::string file;
        unsigned index = 0;
        size_t character = 0;
        int x = 0;  // pixels from the start of the line
    };
    std::vector<DrawnGlyph> Glyphs(const FontStyle& font, std::string_view utf8);

    // Test hook: with a directory, font files are looked up only there, by
    // their usual file names, and fontconfig is not asked; nullopt restores the
    // normal search. Closes every open font and drops the cached text.
    void OverrideFontDirectory(std::optional<std::string> dir);

    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

private:
    Fonts();
    ~Fonts() = delete;  // lives until the process ends; windows may draw during exit

    status_t InitLocked(std::string* error);
    const std::string& FileLocked(FontFace face);
    TextFace* OpenLocked(FontFace face, int pixels);
    void CloseAllLocked();
    // A line that needs shaping or other fonts (ShapedText), laid out.
    bool NeedsShapingLocked(std::string_view utf8, TextFace& primary);
    ShapedText ShapeLocked(FontFace face, int pixels, TextFace& primary, std::string_view utf8);
    // Asks fontconfig, in one session, for a font with each character the
    // face lacks that no font opened so far has.
    void FindFallbacksLocked(FontFace face, const std::vector<char32_t>& missing);
    TextFace* FallbackLocked(FontFace face, int pixels, char32_t c);

    std::mutex mutex_;
    FT_Library library_ = nullptr;
    std::optional<std::string> override_dir_;
    std::array<std::optional<std::string>, 3> files_;  // resolved path per face; "" when none
    // (face, pixels) -> font, null when it failed
    std::map<std::pair<int, int>, std::unique_ptr<TextFace>> open_;
    // Fonts for characters the faces lack: (face, character) -> file, "" for
    // none; (file, pixels) -> font, null when it failed.
    std::map<std::pair<int, char32_t>, std::string> fallback_files_;
    std::map<std::pair<std::string, int>, std::unique_ptr<TextFace>> fallback_open_;
    TextCache cache_;
};

}  // namespace kit::render

#endif
