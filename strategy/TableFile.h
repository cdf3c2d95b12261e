#ifndef PENTOVA_STRATEGY_TABLEFILE_H
#define PENTOVA_STRATEGY_TABLEFILE_H

#include <cstdint>
#include <string>

#include "StrategyTable.h"

namespace pentova::strategy {

// The table on disk: a 24-byte header (magic "PNTVSTRT", format version,
// number of states, payload size, CRC-32 of the payload), then one
// little-endian IEEE double per reachable state. Anything that does not
// match in full is refused, never partly trusted.
class TableFile {
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr size_t kHeaderSize = 24;

    struct Result {
        bool ok = false;
        std::string error;  // one line, empty when ok
    };

    static Result save(const std::string& path, const StrategyTable& table);
    static Result load(const std::string& path, StrategyTable& table);

    // $XDG_CACHE_HOME/pentova/strategy.bin, else ~/.cache/pentova/strategy.bin;
    // empty if neither variable is set.
    static std::string defaultPath();
};

}  // namespace pentova::strategy

#endif
