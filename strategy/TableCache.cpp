#include "TableCache.h"

#include <filesystem>

#include "TableFile.h"

namespace pentova::strategy {

void TableCache::obtain(const std::string& path, int threads, StrategyTable& table,
                        std::ostream& log) {
    std::error_code ec;
    const bool exists = !path.empty() && std::filesystem::exists(path, ec);
    if (exists) {
        const TableFile::Result loaded = TableFile::load(path, table);
        if (loaded.ok) return;
        log << "strategy table refused: " << loaded.error << "; recomputing\n";
    }
    table.compute(threads);
    if (path.empty()) return;
    const TableFile::Result saved = TableFile::save(path, table);
    if (!saved.ok) log << "strategy table not saved: " << saved.error << "\n";
}

}  // namespace pentova::strategy
