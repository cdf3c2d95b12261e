#include "Fonts.h"

#include <SDL_ttf.h>
#include <strings.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "Fontconfig.h"

namespace kit::render {

namespace {

constexpr int kMinPixels = 1;
constexpr int kMaxPixels = 256;
constexpr int kDefaultPixels = 10;
constexpr unsigned kPixelDpi = 72;  // at 72 dpi a point is a pixel, so ptsize is the em in pixels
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

constexpr std::array<FaceInfo, 3> kFaces{{
    {"DejaVu Sans", "DejaVu Sans", "DejaVu Sans", "DejaVuSans.ttf"},
    {"DejaVu Sans:style=Bold", "DejaVu Sans", "DejaVu Sans Bold", "DejaVuSans-Bold.ttf"},
    {"DejaVu Sans Mono", "DejaVu Sans Mono", "DejaVu Sans Mono", "DejaVuSansMono.ttf"},
}};
constexpr const char* kUsualDir = "/usr/share/fonts/truetype/dejavu";  // Debian's fonts-dejavu-core

// The byte length of the first `chars` UTF-8 characters of text.
size_t Utf8Prefix(std::string_view text, int chars) {
    constexpr unsigned char kContinuationMask = 0xC0, kContinuation = 0x80;
    size_t i = 0;
    for (int n = 0; i < text.size() && n < chars; ++n) {
        ++i;
        while (i < text.size() &&
               (static_cast<unsigned char>(text[i]) & kContinuationMask) == kContinuation)
            ++i;
    }
    return i;
}

const FaceInfo& Info(FontFace face) {
    size_t i = static_cast<size_t>(face);
    return kFaces[i < kFaces.size() ? i : 0];
}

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
        fc.PatternDestroy(match);
    }
    fc.PatternDestroy(pattern);
    return exact;
}

}  // namespace

Fonts& Fonts::Get() {
    static Fonts* fonts = new Fonts;
    return *fonts;
}

Fonts::Fonts() : cache_(kCacheEntries, kCacheBytes) {}

int Fonts::PixelSize(const FontStyle& font) {
    if (!std::isfinite(font.size)) return kDefaultPixels;
    float clamped = std::fmin(std::fmax(font.size, static_cast<float>(kMinPixels)),
                              static_cast<float>(kMaxPixels));
    return static_cast<int>(std::lround(clamped));
}

bool Fonts::InitLocked(std::string* error) {
    if (!ttf_ready_) {
        if (TTF_Init() != 0) {
            if (error)
                *error = std::string("pentova: cannot start the font renderer: ") + TTF_GetError();
            return false;
        }
        ttf_ready_ = true;
    }
    return true;
}

const std::string& Fonts::FileLocked(FontFace face) {
    size_t index = static_cast<size_t>(face) < files_.size() ? static_cast<size_t>(face) : 0;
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
    const Fontconfig* fc = missing && !override_dir_ ? Fontconfig::Get() : nullptr;
    if (fc != nullptr && fc->Init()) {
        for (size_t i = 0; i < files_.size(); ++i) {
            if (!files_[i]->empty()) continue;
            std::string other;
            std::string path = FontconfigFile(*fc, kFaces[i], &other);
            if (!IsFile(path)) path = IsFile(other) ? other : std::string();
            files_[i] = path;
        }
        fc->Fini();
    }
    return *files_[index];
}

TTF_Font* Fonts::OpenLocked(FontFace face, int pixels) {
    auto key = std::make_pair(static_cast<int>(face), pixels);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (InitLocked(nullptr)) {
        const std::string& file = FileLocked(face);
        if (!file.empty()) font = TTF_OpenFontDPI(file.c_str(), pixels, kPixelDpi, kPixelDpi);
    }
    open_.emplace(key, font);
    return font;
}

bool Fonts::Ready(std::string* error) {
    std::lock_guard lock(mutex_);
    if (!InitLocked(error)) return false;
    for (FontFace face : {FontFace::Plain, FontFace::Bold, FontFace::Fixed}) {
        if (OpenLocked(face, kProbePixels) == nullptr) {
            if (error)
                *error = std::string("pentova: no usable font: could not open ") + Info(face).name +
                         " (install fonts-dejavu-core)";
            return false;
        }
    }
    return true;
}

int Fonts::StringWidth(const FontStyle& font, std::string_view utf8) {
    if (utf8.empty()) return 0;
    std::lock_guard lock(mutex_);
    TTF_Font* f = OpenLocked(font.face, PixelSize(font));
    int w = 0, h = 0;
    if (f == nullptr || TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h) != 0) return 0;
    return w;
}

Fonts::Metrics Fonts::GetMetrics(const FontStyle& font) {
    std::lock_guard lock(mutex_);
    TTF_Font* f = OpenLocked(font.face, PixelSize(font));
    if (f == nullptr) return {};
    return {TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

TextImage Fonts::RenderLine(const FontStyle& font, std::string_view utf8, Color color) {
    if (utf8.empty()) return nullptr;
    int pixels = PixelSize(font);
    std::string key = TextCache::Key(font.face, pixels, color, utf8);
    std::lock_guard lock(mutex_);
    if (TextImage hit = cache_.Find(key)) return hit;
    TTF_Font* f = OpenLocked(font.face, pixels);
    if (f == nullptr) return nullptr;
    std::string line(utf8);
    int extent = 0, count = 0;
    if (TTF_MeasureUTF8(f, line.c_str(), kMaxLinePixels, &extent, &count) == 0)
        line.resize(Utf8Prefix(line, count));
    if (line.empty()) return nullptr;
    SDL_Surface* raw =
        TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    if (raw == nullptr) return nullptr;
    if (raw->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        raw = converted;
        if (raw == nullptr) return nullptr;
    }
    ImagePtr copy = NewImage(raw->w, raw->h);
    if (copy) {
        for (int y = 0; y < raw->h; ++y)
            std::memcpy(copy->Row(y), static_cast<const uint8_t*>(raw->pixels) + y * raw->pitch,
                        static_cast<size_t>(raw->w) * sizeof(uint32_t));
    }
    SDL_FreeSurface(raw);
    if (!copy) return nullptr;
    TextImage image(std::move(copy));
    cache_.Insert(key, image);
    return image;
}

void Fonts::CloseAllLocked() {
    for (auto& [key, font] : open_)
        if (font != nullptr) TTF_CloseFont(font);
    open_.clear();
    files_ = {};
    cache_.Clear();
}

void Fonts::OverrideFontDirectory(std::optional<std::string> dir) {
    std::lock_guard lock(mutex_);
    CloseAllLocked();
    override_dir_ = std::move(dir);
}

}  // namespace kit::render
