#include "CacheFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "DataFile.h"

namespace pentova::strategy {

namespace {

constexpr size_t kVersionAt = 8;
constexpr size_t kCountAt = 12;
constexpr size_t kBytesAt = 16;
constexpr size_t kCrcAt = 20;
constexpr int kByteBits = 8;
constexpr unsigned kByteMask = 0xff;
// zlib takes lengths as uInt; feed it in pieces well below that.
constexpr size_t kCrcChunk = size_t{1} << 30;

void put32(unsigned char* b, uint32_t v) {
    for (size_t i = 0; i < sizeof v; ++i)
        b[i] = static_cast<unsigned char>((v >> (kByteBits * i)) & kByteMask);
}

uint32_t get32(const unsigned char* p) {
    uint32_t v = 0;
    for (size_t i = 0; i < sizeof v; ++i) v |= static_cast<uint32_t>(p[i]) << (kByteBits * i);
    return v;
}

uint32_t crc(const unsigned char* data, size_t size) {
    uLong c = crc32(0L, Z_NULL, 0);
    for (size_t at = 0; at < size; at += kCrcChunk)
        c = crc32(c, data + at, static_cast<uInt>(std::min(kCrcChunk, size - at)));
    return static_cast<uint32_t>(c);
}

CacheFile::Result fail(std::string message) {
    return {false, std::move(message), CacheFile::Problem::Damaged};
}

CacheFile::Result refuse(CacheFile::Problem problem, std::string message) {
    return {false, std::move(message), problem};
}

}  // namespace

std::string CacheFile::defaultPath(const std::string& name) {
    const std::string dir = DataFile::userDirectory("XDG_CACHE_HOME", ".cache");
    return dir.empty() ? dir : dir + "/" + name;
}

CacheFile::Result CacheFile::save(const std::string& path, const Format& format,
                                  const std::vector<unsigned char>& payload) {
    std::array<char, kHeaderSize> bytes{};
    auto* header = reinterpret_cast<unsigned char*>(bytes.data());
    std::memcpy(header, format.magic.data(), format.magic.size());
    put32(header + kVersionAt, format.version);
    put32(header + kCountAt, format.count);
    put32(header + kBytesAt, static_cast<uint32_t>(payload.size()));
    put32(header + kCrcAt, crc(payload.data(), payload.size()));

    std::error_code ec;
    const std::filesystem::path target(DataFile::target(path));
    if (target.has_parent_path()) DataFile::createDirectories(target.parent_path().string(), ec);
    if (ec) return fail("cannot create " + target.parent_path().string() + ": " + ec.message());
    const std::string error = DataFile::replace(
        path,
        {std::string_view(bytes.data(), bytes.size()),
         std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size())},
        false);
    if (!error.empty()) return fail("cannot write " + path + ": " + error);
    return {true, {}, Problem::None};
}

CacheFile::Result CacheFile::load(const std::string& path, const Format& format,
                                  std::vector<unsigned char>& payload) {
    payload.clear();
    const size_t expected = kHeaderSize + size_t{format.count} * format.entrySize;
    DataFile::Read in = DataFile::read(path, expected);
    using Status = DataFile::Read::Status;
    switch (in.status) {
        case Status::Ok:
        case Status::TooLarge:
            break;
        case Status::Missing:
            return refuse(Problem::Missing, "cannot open " + path + ": " + std::strerror(in.error));
        case Status::NotRegular:
            return refuse(Problem::Foreign, path + " is not a regular file");
        case Status::Failed:
            return refuse(Problem::Foreign, "cannot read " + path + ": " + std::strerror(in.error));
    }
    // Whose file it is, from as much of the magic as the file holds.
    const std::vector<unsigned char>& bytes = in.bytes;
    const size_t magicHave = std::min(bytes.size(), format.magic.size());
    if (std::memcmp(bytes.data(), format.magic.data(), magicHave) != 0)
        return refuse(Problem::Foreign, path + " is not " + format.what);
    if (in.status == Status::TooLarge) return fail(path + " has trailing data");
    if (bytes.size() < kHeaderSize) return fail(path + " is truncated (no complete header)");
    const unsigned char* header = bytes.data();
    const uint32_t version = get32(header + kVersionAt);
    if (version != format.version)
        return fail(path + " has format version " + std::to_string(version) + ", expected " +
                    std::to_string(format.version));
    const uint32_t count = get32(header + kCountAt);
    const uint64_t size = get32(header + kBytesAt);
    if (count != format.count || size != uint64_t{count} * format.entrySize)
        return fail(path + " holds " + std::to_string(count) + " states, expected " +
                    std::to_string(format.count));
    const uint64_t available = bytes.size() - kHeaderSize;
    if (available < size) return fail(path + " is truncated");
    if (crc(header + kHeaderSize, size) != get32(header + kCrcAt))
        return fail(path + " is damaged (checksum mismatch)");
    payload.assign(bytes.begin() + kHeaderSize, bytes.end());
    return {true, {}, Problem::None};
}

}  // namespace pentova::strategy
