#include "CacheFile.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "DataFile.h"
#include "LockFile.h"
#include "Translate.h"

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
constexpr size_t kCheckPiece = size_t{1} << 20;

// Stores the low byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void put32(unsigned char* b, uint32_t v) {
    for (size_t i = 0; i < sizeof v; ++i)
        b[i] = static_cast<unsigned char>((v >> (kByteBits * i)) & kByteMask);
}

uint32_t get32(const unsigned char* p) {
    uint32_t v = 0;
    // The cast comes before the shift, because a byte promoted to int and shifted by 24 could run
    // into the sign bit.
    for (size_t i = 0; i < sizeof v; ++i) v |= static_cast<uint32_t>(p[i]) << (kByteBits * i);
    return v;
}

uint32_t crc(const unsigned char* data, size_t size) {
    uLong c = crc32(0L, Z_NULL, 0);
    // c carries the running checksum from piece to piece, so the result does not depend on the
    // chunk size. A payload of 2.5 GiB takes three calls; an empty one takes none and keeps zlib's
    // initial value.
    for (size_t at = 0; at < size; at += kCrcChunk)
        c = crc32(c, data + at, static_cast<uInt>(std::min(kCrcChunk, size - at)));
    return static_cast<uint32_t>(c);
}

tl::unexpected<CacheFile::Refusal> fail(std::string message) {
    return CacheFile::refuse(CacheFile::Problem::Damaged, std::move(message));
}

}  // namespace

tl::unexpected<CacheFile::Refusal> CacheFile::refuse(Problem problem, std::string reason) {
    Refusal refusal;
    refusal.reason = std::move(reason);
    refusal.problem = problem;
    return tl::unexpected<Refusal>(std::move(refusal));
}

std::array<unsigned char, CacheFile::kHeaderSize> CacheFile::header(
    const Format& format, std::span<const unsigned char> payload) {
    std::array<unsigned char, kHeaderSize> h{};
    std::memcpy(h.data(), format.magic.data(), format.magic.size());
    put32(h.data() + kVersionAt, format.version);
    put32(h.data() + kCountAt, format.count);
    put32(h.data() + kBytesAt, static_cast<uint32_t>(payload.size()));
    put32(h.data() + kCrcAt, crc(payload.data(), payload.size()));
    return h;
}

CacheFile::Result CacheFile::save(const std::string& path, const Format& format,
                                  std::span<const unsigned char> payload,
                                  const std::function<Result()>& present) {
    const std::filesystem::path target(DataFile::target(path));
    if (target.has_parent_path())
        if (const pentova::Result<> made =
                DataFile::createDirectories(target.parent_path().string());
            !made)
            return fail(pentova::format(tr("cannot create %1$s: %2$s"),
                                        target.parent_path().string().c_str(),
                                        made.error().reason.c_str()));
    const std::string lockPath = target.string() + ".lock";
    const auto held = LockFile::take(lockPath, std::chrono::milliseconds(0));
    // Another writer at it writes the same table.
    if (!held && held.error().kind == LockFile::Kind::Held) return {};
    if (!held)
        return fail(pentova::format(tr("cannot lock %1$s: %2$s"), lockPath.c_str(),
                                    held.error().reason.c_str()));
    // Under the lock, what is there now decides: written once, never over a
    // file of someone else's.
    if (const Result there = present(); there || !there.error().replaceable()) return there;
    const std::array<unsigned char, kHeaderSize> h = header(format, payload);
    const pentova::Result<> written = DataFile::replace(
        path,
        {std::string_view(reinterpret_cast<const char*>(h.data()), h.size()),
         std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size())},
        false);
    if (!written)
        return fail(pentova::format(tr("cannot write %1$s: %2$s"), path.c_str(),
                                    written.error().reason.c_str()));
    return {};
}

CacheFile::Result CacheFile::map(const std::string& path, const Format& format, MappedImage& image,
                                 const Visit& visit) {
    image = MappedImage();
    const size_t expected = kHeaderSize + size_t{format.count} * format.entrySize;
    pentova::Result<MappedImage, DataFile::Unread> in = MappedImage::map(path, expected);
    using Kind = DataFile::Unread::Kind;
    const bool tooLarge = !in && in.error().kind == Kind::TooLarge;
    if (!in && !tooLarge) {
        const DataFile::Unread& unread = in.error();
        switch (unread.kind) {
            case Kind::Missing:
                return refuse(Problem::Missing,
                              pentova::format(tr("cannot open %1$s: %2$s"), path.c_str(),
                                              std::strerror(unread.error)));
            case Kind::NotRegular:
                return refuse(Problem::Foreign,
                              pentova::format(tr("%s is not a regular file"), path.c_str()));
            case Kind::TooLarge:
            case Kind::Failed:
                break;
        }
        return refuse(Problem::Foreign, pentova::format(tr("cannot read %1$s: %2$s"), path.c_str(),
                                                        std::strerror(unread.error)));
    }
    // Whose file it is, from as much of the magic as the file holds.
    const std::span<const unsigned char> bytes =
        tooLarge ? std::span<const unsigned char>(in.error().prefix)
                 : std::span<const unsigned char>(in->data(), in->size());
    const size_t magicHave = std::min(bytes.size(), format.magic.size());
    if (magicHave > 0 && std::memcmp(bytes.data(), format.magic.data(), magicHave) != 0)
        return refuse(Problem::Foreign,
                      pentova::format(tr("%1$s is not %2$s"), path.c_str(), tr(format.what)));
    if (tooLarge) return fail(pentova::format(tr("%s has trailing data"), path.c_str()));
    if (bytes.size() < kHeaderSize)
        return fail(pentova::format(tr("%s is truncated (no complete header)"), path.c_str()));
    const unsigned char* header = bytes.data();
    const uint32_t version = get32(header + kVersionAt);
    if (version != format.version)
        return fail(pentova::format(tr("%1$s has format version %2$u, expected %3$u"), path.c_str(),
                                    static_cast<unsigned>(version),
                                    static_cast<unsigned>(format.version)));
    const uint32_t count = get32(header + kCountAt);
    const uint64_t size = get32(header + kBytesAt);
    if (count != format.count || size != uint64_t{count} * format.entrySize)
        return fail(pentova::format(tr("%1$s holds %2$u states, expected %3$u"), path.c_str(),
                                    static_cast<unsigned>(count),
                                    static_cast<unsigned>(format.count)));
    const uint64_t available = bytes.size() - kHeaderSize;
    if (available < size) return fail(pentova::format(tr("%s is truncated"), path.c_str()));
    // Piece by piece, each let go once checked: a process keeps resident
    // only the rows it reads.
    uLong sum = crc32(0L, Z_NULL, 0);
    for (size_t at = 0; at < size; at += kCheckPiece) {
        const size_t n = std::min<size_t>(kCheckPiece, size - at);
        const unsigned char* piece = header + kHeaderSize + at;
        sum = crc32(sum, piece, static_cast<uInt>(n));
        if (visit) visit(std::span(piece, n), at);
        in->forget(kHeaderSize + at, n);
    }
    if (static_cast<uint32_t>(sum) != get32(header + kCrcAt))
        return fail(pentova::format(tr("%s is damaged (checksum mismatch)"), path.c_str()));
    image = std::move(*in);
    return {};
}

std::string CacheFile::defaultPath(const std::string& name) {
    const std::string dir = DataFile::userDirectory("XDG_CACHE_HOME", ".cache");
    // An empty directory is returned as an empty path, which callers take as no cache, instead of
    // becoming a file in the root directory.
    return dir.empty() ? dir : dir + "/" + name;
}

}  // namespace pentova::strategy
