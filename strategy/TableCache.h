#ifndef PENTOVA_STRATEGY_TABLECACHE_H
#define PENTOVA_STRATEGY_TABLECACHE_H

#include <ostream>
#include <string>

#include "StrategyTable.h"

namespace pentova::strategy {

// Loads the table from its file, or computes it (and writes the file) when
// the file is missing or refused. Notes go to `log`, one line each.
class TableCache {
public:
    // path empty: compute without a file.
    static void obtain(const std::string& path, int threads, StrategyTable& table,
                       std::ostream& log);
};

}  // namespace pentova::strategy

#endif
