#ifndef PENTOVA_TOOLS_LISTRES_ICONPNG_H
#define PENTOVA_TOOLS_LISTRES_ICONPNG_H

// Writes colour-mapped icon pixels as an RGBA PNG, transparency kept.

#include <cstdint>
#include <string>
#include <vector>

namespace kit::tools {

class IconPng {
public:
    static constexpr int kMaxScale = 64;

    // argb: side x side pixels, 0xAARRGGBB. Each pixel becomes a scale x scale
    // block.
    static bool write(const std::string& path, const std::vector<uint32_t>& argb, int side,
                      int scale, std::string* error);
};

}  // namespace kit::tools

#endif
