#include "Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <strings.h>

#include <cmath>
#include <filesystem>

#include "Fontconfig.h"
#include "Translate.h"

namespace kit::render {

namespace {

constexpr int kMinPixels = 1;
constexpr int kMaxPixels = 256;
constexpr int kDefaultPixels = 10;
constexpr int kProbePixels = 12;
constexpr size_t kCacheEntries = 1024;
constexpr size_t kCacheBytes = size_t{16} << 20;
constexpr int kMaxLinePixels = 16384;  // wider than any window; keeps one surface's size bounded

struct FaceInfo {
    const char* pattern;  // fontconfig pattern
    const char* family;   // what the match must be to count as the face
    const char* name;     // for messages
    const char* file;     // usual file name
};

// Indexed by the value of FontFace, as files_ is, so the order here must follow that enum.
constexpr std::array<FaceInfo, 3> kFaces{{
    {"DejaVu Sans", "DejaVu Sans", "DejaVu Sans", "DejaVuSans.ttf"},
    {"DejaVu Sans:style=Bold", "DejaVu Sans", "DejaVu Sans Bold", "DejaVuSans-Bold.ttf"},
    {"DejaVu Sans Mono", "DejaVu Sans Mono", "DejaVu Sans Mono", "DejaVuSansMono.ttf"},
}};
constexpr const char* kUsualDir = "/usr/share/fonts/truetype/dejavu";  // Debian's fonts-dejavu-core

// A value outside the table falls back to the first face, as it does in FileLocked.
const FaceInfo& Info(FontFace face) {
    size_t i = static_cast<size_t>(face);
    return kFaces[i < kFaces.size() ? i : 0];
}

// With the error code, a path that cannot be examined counts as no file instead of throwing.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The file fontconfig matches for the face: exact family first; a different
// family only when the usual file is missing too, since any font beats none.
std::string FontconfigFile(const Fontconfig& fc, const FaceInfo& info, std::string* other_family) {
    std::string exact;
    FcPattern* pattern = fc.NameParse(reinterpret_cast<const FcChar8*>(info.pattern));
    if (pattern == nullptr) return exact;
    // fontconfig expects both substitutions to be applied to a pattern before it is matched.
    fc.ConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc.DefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.FontMatch(nullptr, pattern, &result);
    if (match != nullptr) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        if (fc.PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
            bool same = fc.PatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                        family != nullptr &&
                        strcasecmp(reinterpret_cast<const char*>(family), info.family) == 0;
            (same ? exact : *other_family) = reinterpret_cast<const char*>(file);
        }
        // file and family point into the match, so the path had to be copied to a string before
        // this.
        fc.PatternDestroy(match);
    }
    fc.PatternDestroy(pattern);
    return exact;
}

// A file of a font with the character, as alike to the face as fontconfig
// finds; empty when no installed font has it.
std::string FontconfigFileWith(const Fontconfig& fc, const FaceInfo& info, char32_t c) {
    std::string found;
    FcPattern* pattern = fc.NameParse(reinterpret_cast<const FcChar8*>(info.pattern));
    if (pattern == nullptr) return found;
    FcCharSet* wanted = fc.CharSetCreate();
    if (wanted != nullptr) {
        fc.CharSetAddChar(wanted, c);
        fc.PatternAddCharSet(pattern, FC_CHARSET, wanted);
        fc.CharSetDestroy(wanted);
    }
    fc.ConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc.DefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.FontMatch(nullptr, pattern, &result);
    if (match != nullptr) {
        FcChar8* file = nullptr;
        FcCharSet* has = nullptr;
        // The best match may still lack it: then there is none.
        if (fc.PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr &&
            fc.PatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && has != nullptr &&
            fc.CharSetHasChar(has, c))
            found = reinterpret_cast<const char*>(file);
        fc.PatternDestroy(match);
    }
    fc.PatternDestroy(pattern);
    return IsFile(found) ? found : std::string();
}

}  // namespace

// Never deleted, so it stays usable while other static objects are destroyed at exit.
Fonts& Fonts::Get() {
    static Fonts* fonts = new Fonts;
    return *fonts;
}

Fonts::Fonts() : cache_(kCacheEntries, kCacheBytes) {}

// Sizes that round alike share a face: 10.4 gives 10 and 10.5 gives 11. The limits turn 0.2 into 1
// and 300 into 256; a size that is not finite gives 10.
int Fonts::PixelSize(const FontStyle& font) {
    if (!std::isfinite(font.size)) return kDefaultPixels;
    float clamped = std::fmin(std::fmax(font.size, static_cast<float>(kMinPixels)),
                              static_cast<float>(kMaxPixels));
    return static_cast<int>(std::lround(clamped));
}

status_t Fonts::InitLocked(std::string* error) {
    if (library_ == nullptr) {
        if (const FT_Error failed = FT_Init_FreeType(&library_); failed != 0) {
            library_ = nullptr;
            if (error)
                *error = pentova::format(
                    pentova::tr("cannot start the font renderer (FreeType error %d)"), failed);
            return B_NO_INIT;
        }
    }
    return B_OK;
}

const std::string& Fonts::FileLocked(FontFace face) {
    size_t index = static_cast<size_t>(face) < files_.size() ? static_cast<size_t>(face) : 0;
    // An unset entry has not been looked up yet, while an empty path means the search found
    // nothing. The first call settles all faces, so later calls do no file work.
    if (files_[index]) return *files_[index];
    // The usual files are tried first: opening fontconfig reads dozens of
    // configuration and cache files, which is most of a launch's font work.
    // It is asked only for a face whose usual file is missing, in one session
    // for all of them, then closed: an open configuration is memory the leak
    // checkers would blame on every test.
    bool missing = false;
    for (size_t i = 0; i < files_.size(); ++i) {
        const std::string dir = override_dir_ ? *override_dir_ : std::string(kUsualDir);
        std::string path = dir + "/" + kFaces[i].file;
        if (!IsFile(path)) {
            path.clear();
            missing = true;
        }
        files_[i] = path;
    }
    // With an override directory fontconfig is not asked, so a file missing there stays missing.
    const Fontconfig* fc = missing && !override_dir_ ? Fontconfig::Get() : nullptr;
    if (fc != nullptr && fc->Init()) {
        for (size_t i = 0; i < files_.size(); ++i) {
            if (!files_[i]->empty()) continue;
            std::string other;
            std::string path = FontconfigFile(*fc, kFaces[i], &other);
            // Another family's file is taken only when the exact match gave no existing file.
            if (!IsFile(path)) path = IsFile(other) ? other : std::string();
            files_[i] = path;
        }
        fc->Fini();
    }
    return *files_[index];
}

TextFace* Fonts::OpenLocked(FontFace face, int pixels) {
    auto key = std::make_pair(static_cast<int>(face), pixels);
    if (auto it = open_.find(key); it != open_.end()) return it->second.get();
    std::unique_ptr<TextFace> font;
    if (InitLocked(nullptr) == B_OK) {
        const std::string& file = FileLocked(face);
        if (!file.empty()) font = TextFace::Open(library_, file, pixels);
    }
    return open_.emplace(key, std::move(font)).first->second.get();
}

status_t Fonts::InitCheck(std::string* error) {
    std::lock_guard lock(mutex_);
    if (const status_t status = InitLocked(error); status != B_OK) return status;
    for (FontFace face : {FontFace::Plain, FontFace::Bold, FontFace::Fixed}) {
        if (OpenLocked(face, kProbePixels) == nullptr) {
            if (error) {
                // A file that is there but unusable is not fixed by installing.
                const std::string& file = FileLocked(face);
                *error = file.empty()
                             ? pentova::format(pentova::tr("no usable font: could not open %s "
                                                           "(install fonts-dejavu-core)"),
                                               Info(face).name)
                             : pentova::format(pentova::tr("no usable font: could not open %s (%s "
                                                           "is damaged; reinstall "
                                                           "fonts-dejavu-core)"),
                                               Info(face).name, file.c_str());
            }
            return FileLocked(face).empty() ? B_ENTRY_NOT_FOUND : B_BAD_DATA;
        }
    }
    return B_OK;
}

int Fonts::StringWidth(const FontStyle& font, std::string_view utf8) {
    if (utf8.empty()) return 0;
    const int pixels = PixelSize(font);
    std::lock_guard lock(mutex_);
    TextFace* f = OpenLocked(font.face, pixels);
    if (f == nullptr) return 0;
    if (NeedsShapingLocked(utf8, *f)) return ShapeLocked(font.face, pixels, *f, utf8).Width();
    return f->Width(utf8);
}

bool Fonts::NeedsShapingLocked(std::string_view utf8, TextFace& primary) {
    return ShapedText::NeedsShaping(utf8, primary);
}

ShapedText Fonts::ShapeLocked(FontFace face, int pixels, TextFace& primary, std::string_view utf8) {
    FindFallbacksLocked(face, ShapedText::Missing(utf8, primary));
    return ShapedText(utf8, primary,
                      [this, face, pixels](char32_t c) { return FallbackLocked(face, pixels, c); });
}

void Fonts::FindFallbacksLocked(FontFace face, const std::vector<char32_t>& missing) {
    std::vector<char32_t> unknown;
    for (char32_t c : missing) {
        const auto key = std::make_pair(static_cast<int>(face), c);
        if (fallback_files_.count(key) != 0) continue;
        // A font opened for another character often has this one too (a CJK
        // font has every kanji): no need to ask fontconfig again.
        for (const auto& [file, font] : fallback_open_) {
            if (font && font->HasGlyph(c)) {
                fallback_files_[key] = file.first;
                break;
            }
        }
        if (fallback_files_.count(key) == 0) unknown.push_back(c);
    }
    if (unknown.empty()) return;
    const Fontconfig* fc = override_dir_ ? nullptr : Fontconfig::Get();
    if (fc == nullptr || !fc->Init()) {
        for (char32_t c : unknown) fallback_files_[{static_cast<int>(face), c}] = "";
        return;
    }
    for (char32_t c : unknown)
        fallback_files_[{static_cast<int>(face), c}] = FontconfigFileWith(*fc, Info(face), c);
    fc->Fini();
}

TextFace* Fonts::FallbackLocked(FontFace face, int pixels, char32_t c) {
    const auto known = fallback_files_.find({static_cast<int>(face), c});
    if (known == fallback_files_.end() || known->second.empty()) return nullptr;
    const auto key = std::make_pair(known->second, pixels);
    if (auto it = fallback_open_.find(key); it != fallback_open_.end()) return it->second.get();
    std::unique_ptr<TextFace> font = TextFace::Open(library_, known->second, pixels);
    return fallback_open_.emplace(key, std::move(font)).first->second.get();
}

Fonts::Metrics Fonts::GetMetrics(const FontStyle& font) {
    std::lock_guard lock(mutex_);
    TextFace* f = OpenLocked(font.face, PixelSize(font));
    if (f == nullptr) return {};
    // The descent changes sign on the way out: -3 from the face becomes 3.
    return {f->Ascent(), -f->Descent(), f->LineSkip()};
}

TextImage Fonts::RenderLine(const FontStyle& font, std::string_view utf8, Color color) {
    if (utf8.empty()) return nullptr;
    int pixels = PixelSize(font);
    std::string key = TextCache::Key(font.face, pixels, color, utf8);
    std::lock_guard lock(mutex_);
    if (TextImage hit = cache_.Find(key)) return hit;
    TextFace* f = OpenLocked(font.face, pixels);
    if (f == nullptr) return nullptr;
    TextImage image(NeedsShapingLocked(utf8, *f)
                        ? ShapeLocked(font.face, pixels, *f, utf8).Render(color, kMaxLinePixels)
                        : f->Render(utf8, color, kMaxLinePixels));
    if (!image) return nullptr;
    cache_.Insert(key, image);
    return image;
}

std::vector<Fonts::DrawnGlyph> Fonts::Glyphs(const FontStyle& font, std::string_view utf8) {
    std::vector<DrawnGlyph> drawn;
    const int pixels = PixelSize(font);
    std::lock_guard lock(mutex_);
    TextFace* f = OpenLocked(font.face, pixels);
    if (f == nullptr) return drawn;
    if (NeedsShapingLocked(utf8, *f)) {
        const ShapedText shaped = ShapeLocked(font.face, pixels, *f, utf8);
        for (const ShapedText::Glyph& g : shaped.Glyphs())
            drawn.push_back({g.face->File(), g.index, g.character, static_cast<int>(g.x / 64)});
        return drawn;
    }
    // The plain layout: each visible character's glyph on the advances.
    const std::vector<char32_t> text = TextFace::Characters(utf8);
    int64_t pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (TextFace::Invisible(text[i])) continue;
        const unsigned index = f->GlyphIndex(text[i]);
        drawn.push_back({f->File(), index, i, static_cast<int>(pen / 64)});
        pen += f->Measured(index).advance;
    }
    return drawn;
}

void Fonts::CloseAllLocked() {
    open_.clear();
    fallback_open_.clear();
    fallback_files_.clear();
    files_ = {};
    cache_.Clear();
}

// Clearing and switching happen under one lock, so no request can pair the old files with the new
// directory. Passing no directory brings back the usual search.
void Fonts::OverrideFontDirectory(std::optional<std::string> dir) {
    std::lock_guard lock(mutex_);
    CloseAllLocked();
    override_dir_ = std::move(dir);
}

}  // namespace kit::render
