#ifndef PENTOVA_STRATEGY_TABLEFILE_H
#define PENTOVA_STRATEGY_TABLEFILE_H

#include <cstdint>
#include <string>

#include "CacheFile.h"
#include "StrategyTable.h"

namespace pentova::strategy {

// A table's kept layers on disk: a CacheFile (magic and name from
// RuleTraits) of little-endian IEEE values of the table's type, the
// fresh-program expectation first, then StrategyTable::packed(); each a
// plausible expectation (finite, 0..375).
template <Rules R>
class TableFile {
public:
    // Version 2 of the roll-all file gained the fresh-program value in front.
    static constexpr uint32_t kVersion = R == Rules::Carry ? 1 : 2;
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
