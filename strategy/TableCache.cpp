/*
 * Tries the file first and falls back to computing the table. How the load failed decides whether
 * a note is logged, whether computing goes ahead and whether the result is saved.
 */
#include "TableCache.h"

#include "TableFile.h"

namespace pentova::strategy {

CacheFile::Result TableCache::obtain(const std::string& path, int threads, StrategyTable& table,
                                     std::ostream& log, bool stopOnRefusal) {
    // With an empty path this initial value is also what the caller gets back.
    TableFile::Result loaded{false, {}, CacheFile::Problem::Missing};
    if (!path.empty()) {
        loaded = TableFile::load(path, table);
        if (loaded.ok) return loaded;
        if (loaded.problem == CacheFile::Problem::Damaged)
            log << "strategy table refused: " << loaded.error << "; recomputing\n";
        else if (stopOnRefusal && !loaded.replaceable())
            return loaded;
        else if (!loaded.replaceable())
            log << "strategy table not used: " << loaded.error
                << "; it is left untouched and nothing is saved\n";
    }
    table.compute(threads);
    if (path.empty() || !loaded.replaceable()) return loaded;
    const TableFile::Result saved = TableFile::save(path, table);
    if (!saved.ok) log << "strategy table not saved: " << saved.error << "\n";
    // This is still the failed load's result, although the table has been computed by now.
    return loaded;
}

}  // namespace pentova::strategy
