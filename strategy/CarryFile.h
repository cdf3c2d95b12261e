#ifndef PENTOVA_STRATEGY_CARRYFILE_H
#define PENTOVA_STRATEGY_CARRYFILE_H

#include <cstdint>
#include <string>

#include "CacheFile.h"
#include "CarryTable.h"

namespace pentova::strategy {

// The early layers of the game's own rules on disk: a CacheFile (magic
// "PNTVCARY") of little-endian IEEE floats, the fresh-program expectation
// first, then CarryTable::packed(); each a plausible expectation (finite, 0..375).
class CarryFile {
public:
    static constexpr uint32_t kVersion = 1;
    using Result = CacheFile::Result;

    static Result save(const std::string& path, const CarryTable& table);
    static Result load(const std::string& path, CarryTable& table);

    // $XDG_CACHE_HOME/pentova/carry.bin, else ~/.cache/pentova/carry.bin.
    static std::string defaultPath();
};

}  // namespace pentova::strategy

#endif
