#include "CacheFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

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

CacheFile::Result fail(std::string message) { return {false, std::move(message)}; }

// Writes all of `size` bytes; false with errno set otherwise.
bool writeAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string CacheFile::defaultPath(const std::string& name) {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache) return std::string(cache) + "/pentova/" + name;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.cache/pentova/" + name;
    return {};
}

CacheFile::Result CacheFile::save(const std::string& path, const Format& format,
                                  const std::vector<unsigned char>& payload) {
    std::array<unsigned char, kHeaderSize> header{};
    std::memcpy(header.data(), format.magic.data(), format.magic.size());
    put32(header.data() + kVersionAt, format.version);
    put32(header.data() + kCountAt, format.count);
    put32(header.data() + kBytesAt, static_cast<uint32_t>(payload.size()));
    put32(header.data() + kCrcAt, crc(payload.data(), payload.size()));

    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) return fail("cannot create " + target.parent_path().string() + ": " + ec.message());
    // A temporary name of this writer's own beside the target, then a rename.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail("cannot write " + path + ": " + std::strerror(errno));
    const bool written =
        writeAll(fd, header.data(), header.size()) && writeAll(fd, payload.data(), payload.size());
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    const int closeErrno = errno;
    if (!written || !closed) {
        ::unlink(temp.c_str());
        return fail("cannot write " + path + ": " +
                    std::strerror(!written ? writeErrno : closeErrno));
    }
    // mkstemp makes the file private; a cache is as readable as any other file.
    ::chmod(temp.c_str(), 0644);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        return fail("cannot write " + path + ": " + std::strerror(renameErrno));
    }
    return {true, {}};
}

CacheFile::Result CacheFile::load(const std::string& path, const Format& format,
                                  std::vector<unsigned char>& payload) {
    payload.clear();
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
    if (std::memcmp(header.data(), format.magic.data(), format.magic.size()) != 0)
        return fail(path + " is not " + format.what);
    const uint32_t version = get32(header.data() + kVersionAt);
    if (version != format.version)
        return fail(path + " has format version " + std::to_string(version) + ", expected " +
                    std::to_string(format.version));
    const uint32_t count = get32(header.data() + kCountAt);
    const uint64_t size = get32(header.data() + kBytesAt);
    if (count != format.count || size != uint64_t{count} * format.entrySize)
        return fail(path + " holds " + std::to_string(count) + " states, expected " +
                    std::to_string(format.count));
    const uint64_t available = static_cast<uint64_t>(length) - kHeaderSize;
    if (available < size) return fail(path + " is truncated");
    if (available > size) return fail(path + " has trailing data");
    payload.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(size))) {
        payload.clear();
        return fail("cannot read " + path);
    }
    if (crc(payload.data(), payload.size()) != get32(header.data() + kCrcAt)) {
        payload.clear();
        return fail(path + " is damaged (checksum mismatch)");
    }
    return {true, {}};
}

}  // namespace pentova::strategy
