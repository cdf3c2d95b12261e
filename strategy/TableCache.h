#ifndef PENTOVA_STRATEGY_TABLECACHE_H
#define PENTOVA_STRATEGY_TABLECACHE_H

#include <ostream>
#include <string>

#include "CacheFile.h"
#include "StrategyTable.h"

namespace pentova::strategy {

// Loads the table from its file, or computes it (and writes the file) when
// the file is missing or refused. Notes go to `log`, one line each.
class TableCache {
public:
    // path empty: compute without a file. A file that is not one to replace
    // (see CacheFile::Problem) is left as it is and nothing is saved; the
    // result is the load's. `stopOnRefusal`: then nothing is computed either.
    static CacheFile::Result obtain(const std::string& path, int threads, StrategyTable& table,
                                    std::ostream& log, bool stopOnRefusal = false);
};

}  // namespace pentova::strategy

#endif
