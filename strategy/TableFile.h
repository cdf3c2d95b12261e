#ifndef PENTOVA_STRATEGY_TABLEFILE_H
#define PENTOVA_STRATEGY_TABLEFILE_H

#include <cstdint>
#include <string>

#include "CacheFile.h"
#include "StrategyTable.h"

namespace pentova::strategy {

// A table's kept layers on disk: a CacheFile (magic and name from
// RuleTraits) whose bytes are the table's image (StrategyTable::image(),
// little-endian IEEE values of the table's type, padding lanes included),
// mapped read-only on load and shared between processes. Every value must
// be a plausible expectation (finite, 0..375).
template <Rules R>
class TableFile {
public:
    // The file became the table's image: version 2 of the game's own rules'
    // file, 3 of roll-all's (whose version 2 gained the fresh-program value).
    static constexpr uint32_t kVersion = R == Rules::Carry ? 2 : 3;
    static constexpr size_t kHeaderSize = CacheFile::kHeaderSize;
    using Table = StrategyTable<R>;
    using Result = CacheFile::Result;

    static Result save(const std::string& path, const Table& table);
    static Result load(const std::string& path, Table& table);

    // $XDG_CACHE_HOME/pentova/NAME, else ~/.cache/pentova/NAME; empty if
    // neither variable holds an absolute path.
    static std::string defaultPath();
};

using CarryFile = TableFile<Rules::Carry>;
using RollAllFile = TableFile<Rules::RollAll>;

}  // namespace pentova::strategy

#endif
