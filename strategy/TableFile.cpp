#include "TableFile.h"

#include <zlib.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace pentova::strategy {

namespace {

constexpr std::array<char, 8> kMagic{'P', 'N', 'T', 'V', 'S', 'T', 'R', 'T'};
constexpr size_t kVersionAt = 8;
constexpr size_t kCountAt = 12;
constexpr size_t kBytesAt = 16;
constexpr size_t kCrcAt = 20;
constexpr size_t kEntrySize = sizeof(uint64_t);
constexpr int kByteBits = 8;
constexpr unsigned kByteMask = 0xff;

void put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    for (size_t i = 0; i < sizeof v; ++i)
        b[at + i] = static_cast<unsigned char>((v >> (kByteBits * i)) & kByteMask);
}

uint32_t get32(const unsigned char* p) {
    uint32_t v = 0;
    for (size_t i = 0; i < sizeof v; ++i) v |= static_cast<uint32_t>(p[i]) << (kByteBits * i);
    return v;
}

uint32_t crc(const unsigned char* data, size_t size) {
    uLong c = crc32(0L, Z_NULL, 0);
    // zlib takes the length as uInt; the payload is a few megabytes at most.
    return static_cast<uint32_t>(crc32(c, data, static_cast<uInt>(size)));
}

TableFile::Result fail(std::string message) { return {false, std::move(message)}; }

}  // namespace

std::string TableFile::defaultPath() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache) return std::string(cache) + "/pentova/strategy.bin";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.cache/pentova/strategy.bin";
    return {};
}

TableFile::Result TableFile::save(const std::string& path, const StrategyTable& table) {
    if (!table.isComplete()) return fail("the table is incomplete");
    const std::vector<double> values = table.packed();
    std::vector<unsigned char> bytes(kHeaderSize + values.size() * kEntrySize);
    std::memcpy(bytes.data(), kMagic.data(), kMagic.size());
    unsigned char* payload = bytes.data() + kHeaderSize;
    for (size_t i = 0; i < values.size(); ++i) {
        const uint64_t bits = std::bit_cast<uint64_t>(values[i]);
        for (size_t j = 0; j < kEntrySize; ++j)
            payload[i * kEntrySize + j] =
                static_cast<unsigned char>((bits >> (kByteBits * j)) & kByteMask);
    }
    put32(bytes, kVersionAt, kVersion);
    put32(bytes, kCountAt, static_cast<uint32_t>(values.size()));
    put32(bytes, kBytesAt, static_cast<uint32_t>(values.size() * kEntrySize));
    put32(bytes, kCrcAt, crc(payload, values.size() * kEntrySize));

    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) return fail("cannot create " + target.parent_path().string() + ": " + ec.message());
    // Write beside the target and rename, so a reader never sees half a file.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot write " + temp + ": " + std::strerror(errno));
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return fail("cannot write " + temp);
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return fail("cannot write " + path + ": " + ec.message());
    }
    return {true, {}};
}

TableFile::Result TableFile::load(const std::string& path, StrategyTable& table) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return fail("cannot open " + path + ": " + std::strerror(errno));
    const std::streamoff length = in.tellg();
    if (length < 0) return fail("cannot read " + path);
    in.seekg(0);
    std::array<unsigned char, kHeaderSize> header{};
    if (static_cast<size_t>(length) < kHeaderSize)
        return fail(path + " is truncated (no complete header)");
    if (!in.read(reinterpret_cast<char*>(header.data()), kHeaderSize))
        return fail("cannot read " + path);
    if (std::memcmp(header.data(), kMagic.data(), kMagic.size()) != 0)
        return fail(path + " is not a strategy table");
    const uint32_t version = get32(header.data() + kVersionAt);
    if (version != kVersion)
        return fail(path + " has format version " + std::to_string(version) + ", expected " +
                    std::to_string(kVersion));
    const uint32_t count = get32(header.data() + kCountAt);
    const uint32_t size = get32(header.data() + kBytesAt);
    if (count != StrategyTable::stateCount() || size != count * kEntrySize)
        return fail(path + " holds " + std::to_string(count) + " states, expected " +
                    std::to_string(StrategyTable::stateCount()));
    const uint64_t available = static_cast<uint64_t>(length) - kHeaderSize;
    if (available < size) return fail(path + " is truncated");
    if (available > size) return fail(path + " has trailing data");

    // The payload goes straight into the values; on a big-endian host each
    // entry is then reassembled from its bytes.
    std::vector<double> values(count);
    unsigned char* payload = reinterpret_cast<unsigned char*>(values.data());
    if (!in.read(reinterpret_cast<char*>(payload), size)) return fail("cannot read " + path);
    if (crc(payload, size) != get32(header.data() + kCrcAt))
        return fail(path + " is damaged (checksum mismatch)");
    if constexpr (std::endian::native != std::endian::little) {
        for (double& v : values) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(&v);
            uint64_t bits = 0;
            for (size_t j = 0; j < kEntrySize; ++j)
                bits |= static_cast<uint64_t>(p[j]) << (kByteBits * j);
            v = std::bit_cast<double>(bits);
        }
    }
    table.unpack(values);
    return {true, {}};
}

}  // namespace pentova::strategy
