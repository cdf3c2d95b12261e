/*
 * Moves a complete strategy table to and from disk, leaving the container format to CacheFile.
 * Saving packs the reachable states and encodes them; loading reverses this and checks the values
 * on the way.
 */
#include "TableFile.h"

#include "ScoreTable.h"

namespace pentova::strategy {

namespace {

CacheFile::Format format() {
    return {{'P', 'N', 'T', 'V', 'S', 'T', 'R', 'T'},
            TableFile::kVersion,
            static_cast<uint32_t>(StrategyTable::stateCount()),
            sizeof(double),
            "a table of the roll-all rules"};
}

}  // namespace

std::string TableFile::defaultPath() { return CacheFile::defaultPath("strategy.bin"); }

TableFile::Result TableFile::save(const std::string& path, const StrategyTable& table) {
    // An incomplete table would put NaN into the payload for reachable states that were not
    // computed.
    if (!table.isComplete()) return {false, "the table is incomplete"};
    const std::vector<double> values = table.packed();
    return CacheFile::save(path, format(), CacheFile::encode<double>(values));
}

TableFile::Result TableFile::load(const std::string& path, StrategyTable& table) {
    std::vector<unsigned char> payload;
    const Result r = CacheFile::load(path, format(), payload);
    if (!r.ok) return r;
    // Values are decoded into a temporary vector, so a load that fails here or earlier leaves the
    // caller's table as it was.
    std::vector<double> values;
    if (!CacheFile::decode<double>(payload, 0.0, kMaxGrandTotal, values))
        return {false,
                path + " holds an implausible value (not finite or outside 0.." +
                    std::to_string(kMaxGrandTotal) + ")",
                CacheFile::Problem::Damaged};
    table.unpack(values);
    return {true, {}};
}

}  // namespace pentova::strategy
