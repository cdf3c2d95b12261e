#include "AppIcon.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Resources.h"
#include "SdlLibrary.h"

namespace kit::server {

namespace {
constexpr int kBitsPerPixel = 32;
constexpr char kSelf[] = "/proc/self/exe";
}  // namespace

status_t LoadAppIcon(SDL_Surface** loaded, std::string* error) {
    *loaded = nullptr;
    std::error_code ignored;
    const std::filesystem::path self = std::filesystem::read_symlink(kSelf, ignored);
    // Read once: the same section says whether it is damaged and holds the icon.
    storage::Resources resources;
    if (resources.SetTo(self.empty() ? kSelf : self.string()) == B_BAD_DATA) {
        if (error) *error = resources.Error();
        return B_BAD_DATA;
    }
    std::vector<uint32_t> argb;
    int size = 0;
    if (resources.GetAppIcon(&argb, &size) != B_OK || size <= 0 ||
        argb.size() < static_cast<size_t>(size) * static_cast<size_t>(size)) {
        return B_OK;  // an executable without an icon gets the desktop's default
    }
    // 0xAARRGGBB words are SDL's ARGB8888 in native byte order.
    SDL_Surface* icon =
        Sdl().CreateRGBSurfaceWithFormat(0, size, size, kBitsPerPixel, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return B_OK;
    const size_t row_bytes = static_cast<size_t>(size) * sizeof(uint32_t);
    for (int y = 0; y < size; ++y) {
        std::memcpy(static_cast<uint8_t*>(icon->pixels) + static_cast<size_t>(y) * icon->pitch,
                    argb.data() + static_cast<size_t>(y) * size, row_bytes);
    }
    *loaded = icon;
    return B_OK;
}

}  // namespace kit::server
