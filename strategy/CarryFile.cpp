/*
 * Stores the early layers of a CarryTable in a cache file and reads them back, leaving the format
 * and float encoding to CacheFile. save puts the fresh expectation in front of the packed rows,
 * and load must take it off again before unpack sees them.
 */
#include "CarryFile.h"

#include "ScoreTable.h"

namespace pentova::strategy {

namespace {

CacheFile::Format format() {
    return {{'P', 'N', 'T', 'V', 'C', 'A', 'R', 'Y'},
            CarryFile::kVersion,
            static_cast<uint32_t>(CarryTable::keptStateCount() + 1),
            sizeof(float),
            "a table of the game's own rules"};
}

}  // namespace

std::string CarryFile::defaultPath() { return CacheFile::defaultPath("carry.bin"); }

CarryFile::Result CarryFile::save(const std::string& path, const CarryTable& table) {
    // Set 0 gets its rows only from a finished compute or from unpack, and both fill the kept
    // layers, so this one test covers what packed() reads.
    if (!table.has(0)) return {false, "the table is incomplete"};
    std::vector<float> values = table.packed();
    values.insert(values.begin(), static_cast<float>(table.fresh()));
    return CacheFile::save(path, format(), CacheFile::encode<float>(values));
}

CarryFile::Result CarryFile::load(const std::string& path, CarryTable& table) {
    std::vector<unsigned char> payload;
    const Result r = CacheFile::load(path, format(), payload);
    if (!r.ok) return r;
    std::vector<float> values;
    if (!CacheFile::decode<float>(payload, 0.0f, static_cast<float>(kMaxGrandTotal), values))
        return {false,
                path + " holds an implausible value (not finite or outside 0.." +
                    std::to_string(kMaxGrandTotal) + ")",
                CacheFile::Problem::Damaged};
    const double fresh = values.front();
    values.erase(values.begin());
    table.unpack(values, fresh);
    return {true, {}};
}

}  // namespace pentova::strategy
