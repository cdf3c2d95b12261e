#ifndef PENTOVA_STRATEGY_TABLEFILE_H
#define PENTOVA_STRATEGY_TABLEFILE_H

#include <cstdint>
#include <string>

#include "CacheFile.h"
#include "StrategyTable.h"

namespace pentova::strategy {

// The table of the variant that rolls all five dice every turn on disk: a
// CacheFile (magic "PNTVSTRT") of one little-endian IEEE double per
// reachable state, each a plausible expectation (finite, 0..375).
class TableFile {
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr size_t kHeaderSize = CacheFile::kHeaderSize;
    using Result = CacheFile::Result;

    static Result save(const std::string& path, const StrategyTable& table);
    static Result load(const std::string& path, StrategyTable& table);

    // $XDG_CACHE_HOME/pentova/strategy.bin, else ~/.cache/pentova/strategy.bin;
    // empty if neither variable is set.
    static std::string defaultPath();
};

}  // namespace pentova::strategy

#endif
