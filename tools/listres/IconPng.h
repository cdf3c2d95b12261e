#ifndef PENTOVA_TOOLS_LISTRES_ICONPNG_H
#define PENTOVA_TOOLS_LISTRES_ICONPNG_H

// Writes colour-mapped icon pixels as an RGBA PNG, transparency kept.

#include <cstdint>
#include <string>
#include <vector>

#include "Result.h"

namespace kit::tools {

class IconPng {
public:
    static constexpr int kMaxScale = 64;

    // argb: side x side pixels, 0xAARRGGBB. Each pixel becomes a scale x scale
    // block.
    static pentova::Result<> write(const std::string& path, const std::vector<uint32_t>& argb,
                                   int side, int scale);
};

}  // namespace kit::tools

#endif
