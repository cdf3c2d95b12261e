#include "TableFile.h"

#include "ScoreTable.h"

namespace pentova::strategy {

namespace {

template <Rules R>
CacheFile::Format format() {
    using Traits = RuleTraits<R>;
    return {Traits::kMagic, TableFile<R>::kVersion,
            static_cast<uint32_t>(StrategyTable<R>::keptStateCount() + 1),
            sizeof(typename Traits::Value), Traits::kWhat};
}

}  // namespace

template <Rules R>
std::string TableFile<R>::defaultPath() {
    return CacheFile::defaultPath(RuleTraits<R>::kFileName);
}

template <Rules R>
CacheFile::Result TableFile<R>::save(const std::string& path, const Table& table) {
    using Value = typename Table::Value;
    if (!table.has(0)) return {false, "the table is incomplete"};
    std::vector<Value> values = table.packed();
    values.insert(values.begin(), static_cast<Value>(table.fresh()));
    return CacheFile::save(path, format<R>(), CacheFile::encode<Value>(values));
}

template <Rules R>
CacheFile::Result TableFile<R>::load(const std::string& path, Table& table) {
    using Value = typename Table::Value;
    std::vector<unsigned char> payload;
    const Result r = CacheFile::load(path, format<R>(), payload);
    if (!r.ok) return r;
    std::vector<Value> values;
    if (!CacheFile::decode<Value>(payload, Value{0}, static_cast<Value>(kMaxGrandTotal), values))
        return {false,
                path + " holds an implausible value (not finite or outside 0.." +
                    std::to_string(kMaxGrandTotal) + ")",
                CacheFile::Problem::Damaged};
    const double fresh = values.front();
    table.unpack(std::span<const Value>(values).subspan(1), fresh);
    return {true, {}};
}

template class TableFile<Rules::Carry>;
template class TableFile<Rules::RollAll>;

}  // namespace pentova::strategy
