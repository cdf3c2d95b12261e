#include "TableFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "ScoreTable.h"
#include "Translate.h"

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
// Pieces come whole values at a time.
template <Rules R>
bool plausiblePiece(std::span<const unsigned char> piece, size_t offset) {
    using Table = StrategyTable<R>;
    using Value = typename Table::Value;
    constexpr size_t kHead = Table::kHeadBytes;
    bool ok = true;
    if (offset < kHead) {
        Value fresh;
        std::memcpy(&fresh, piece.data(), sizeof fresh);
        ok = plausible(fresh) && std::all_of(piece.begin() + sizeof(Value), piece.begin() + kHead,
                                             [](unsigned char b) { return b == 0; });
        piece = piece.subspan(kHead);
    }
    const auto* values = reinterpret_cast<const Value*>(piece.data());
    // One branch-free pass, so it runs at memory speed.
    for (size_t i = 0; i < piece.size() / sizeof(Value); ++i) ok &= plausible(values[i]);
    return ok;
}

}  // namespace

template <Rules R>
std::string TableFile<R>::defaultPath() {
    return CacheFile::defaultPath(RuleTraits<R>::kFileName);
}

template <Rules R>
CacheFile::Result TableFile<R>::save(const std::string& path, const Table& table) {
    if (!table.has(0) || table.image().empty())
        return CacheFile::refuse(CacheFile::Problem::Damaged,
                                 pentova::tr("the table is incomplete"));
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
    bool plausibleValues = true;
    const Result r = CacheFile::map(path, format<R>(), image,
                                    [&](std::span<const unsigned char> piece, size_t offset) {
                                        plausibleValues &= plausiblePiece<R>(piece, offset);
                                    });
    if (!r) return r;
    if (!plausibleValues)
        return CacheFile::refuse(
            CacheFile::Problem::Damaged,
            pentova::format(
                pentova::tr("%1$s holds an implausible value (not finite or outside 0..%2$d)"),
                path.c_str(), static_cast<int>(kMaxGrandTotal)));
    table.adopt(std::move(image));
    return {};
}

template class TableFile<Rules::Carry>;
template class TableFile<Rules::RollAll>;

}  // namespace pentova::strategy
