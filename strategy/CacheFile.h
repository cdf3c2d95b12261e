#ifndef PENTOVA_STRATEGY_CACHEFILE_H
#define PENTOVA_STRATEGY_CACHEFILE_H

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "MappedImage.h"
#include "Result.h"

namespace pentova::strategy {

// A table file: a 24-byte header (8-byte magic, format version, number of
// entries, payload size, CRC-32 of the payload), then the payload. Anything
// that does not match in full is refused, never partly trusted. A file is
// written once, under a lock beside it, through a temporary file of the
// writer's own and a rename, so concurrent writers and readers never see
// half a file and nothing replaces a file that is not a table of this kind.
class CacheFile {
public:
    static constexpr size_t kHeaderSize = 24;
    using Magic = std::array<char, 8>;

    // Why a file was not loaded decides whether it may be replaced: only
    // a missing file or a damaged one of this format, never one that is not
    // a table of this kind (or not a regular file, or unreadable).
    enum class Problem { Missing, Damaged, Foreign };

    // A reason naming the file, and what the file is.
    struct Refusal : Failure {
        Problem problem = Problem::Damaged;
        bool replaceable() const {
            return problem == Problem::Missing || problem == Problem::Damaged;
        }
    };
    using Result = pentova::Result<void, Refusal>;
    static tl::unexpected<Refusal> refuse(Problem problem, std::string reason);

    // `what` names the table in messages ("a strategy table").
    struct Format {
        Magic magic;
        uint32_t version;
        uint32_t count;    // entries expected
        size_t entrySize;  // bytes per entry
        const char* what;
    };

    // The header for `payload`, which follows it in the file.
    static std::array<unsigned char, kHeaderSize> header(const Format& format,
                                                         std::span<const unsigned char> payload);
    // Writes header(payload) and `payload`, unless another writer holds the
    // lock (PATH.lock) or `present` (the caller's load, run under the lock)
    // finds a good table there (both succeed) or a file not to replace (its
    // refusal). A symbolic link at `path` stays; its target is replaced.
    static Result save(const std::string& path, const Format& format,
                       std::span<const unsigned char> payload,
                       const std::function<Result()>& present);
    // Maps the file, header and payload, once the header and checksum match.
    // `visit` (if set) sees the payload piece by piece as it is checked;
    // each piece then leaves this process's memory until it is read again.
    using Visit = std::function<void(std::span<const unsigned char> piece, size_t offset)>;
    static Result map(const std::string& path, const Format& format, MappedImage& image,
                      const Visit& visit = {});

    // $XDG_CACHE_HOME/pentova/NAME, else ~/.cache/pentova/NAME; empty if
    // neither variable holds an absolute path.
    static std::string defaultPath(const std::string& name);
};

}  // namespace pentova::strategy

#endif
