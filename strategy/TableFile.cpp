#include "TableFile.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "ScoreTable.h"

namespace pentova::strategy {

static_assert(std::endian::native == std::endian::little,
              "the table file holds the values as this machine keeps them: little-endian IEEE");

namespace {

template <Rules R>
CacheFile::Format format() {
    using Traits = RuleTraits<R>;
    using Table = StrategyTable<R>;
    constexpr size_t kValue = sizeof(typename Traits::Value);
    return {Traits::kMagic, TableFile<R>::kVersion,
            static_cast<uint32_t>((Table::imageBytes() - Table::kImageHeader) / kValue), kValue,
            Traits::kWhat};
}

template <typename T>
bool plausible(T v) {
    return std::isfinite(v) && v >= T{0} && v <= static_cast<T>(kMaxGrandTotal);
}

// The head holds the fresh-program value, then zeros; every row value is
// a plausible expectation (padding lanes included: they repeat a real one).
template <Rules R>
bool plausibleImage(const MappedImage& image) {
    using Table = StrategyTable<R>;
    using Value = typename Table::Value;
    const unsigned char* head = image.data() + Table::kImageHeader;
    if (!std::all_of(head + sizeof(Value), head + Table::kHeadBytes,
                     [](unsigned char b) { return b == 0; }))
        return false;
    const auto* values = reinterpret_cast<const Value*>(head);
    const size_t count = (image.size() - Table::kRowsAt) / sizeof(Value);
    if (!plausible(values[0])) return false;
    const Value* rows = reinterpret_cast<const Value*>(image.data() + Table::kRowsAt);
    // One branch-free pass, so it runs at memory speed.
    bool ok = true;
    for (size_t i = 0; i < count; ++i) ok &= plausible(rows[i]);
    return ok;
}

}  // namespace

template <Rules R>
std::string TableFile<R>::defaultPath() {
    return CacheFile::defaultPath(RuleTraits<R>::kFileName);
}

template <Rules R>
CacheFile::Result TableFile<R>::save(const std::string& path, const Table& table) {
    if (!table.has(0) || table.image().empty()) return {false, "the table is incomplete"};
    const MappedImage& image = table.image();
    return CacheFile::save(
        path, format<R>(),
        std::span(image.data() + Table::kImageHeader, image.size() - Table::kImageHeader), [&path] {
            Table there;
            return load(path, there);
        });
}

template <Rules R>
CacheFile::Result TableFile<R>::load(const std::string& path, Table& table) {
    MappedImage image;
    const Result r = CacheFile::map(path, format<R>(), image);
    if (!r.ok) return r;
    if (!plausibleImage<R>(image))
        return {false,
                path + " holds an implausible value (not finite or outside 0.." +
                    std::to_string(kMaxGrandTotal) + ")",
                CacheFile::Problem::Damaged};
    table.adopt(std::move(image));
    return {true, {}};
}

template class TableFile<Rules::Carry>;
template class TableFile<Rules::RollAll>;

}  // namespace pentova::strategy
