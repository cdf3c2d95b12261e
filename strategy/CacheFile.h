#ifndef PENTOVA_STRATEGY_CACHEFILE_H
#define PENTOVA_STRATEGY_CACHEFILE_H

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pentova::strategy {

// A table file: a 24-byte header (8-byte magic, format version, number of
// entries, payload size, CRC-32 of the payload), then the payload. Anything
// that does not match in full is refused, never partly trusted. Writers go
// through a temporary file of their own and a rename, so concurrent writers
// and readers never see half a file.
class CacheFile {
public:
    static constexpr size_t kHeaderSize = 24;
    using Magic = std::array<char, 8>;

    // Why a file was not loaded decides whether it may be replaced: only
    // a missing file or a damaged one of this format, never one that is not
    // a table of this kind (or not a regular file, or unreadable).
    enum class Problem { None, Missing, Damaged, Foreign };

    struct Result {
        bool ok = false;
        std::string error;  // one line naming the file, empty when ok
        Problem problem = Problem::None;
        bool replaceable() const {
            return problem == Problem::Missing || problem == Problem::Damaged;
        }
    };

    // `what` names the table in messages ("a strategy table").
    struct Format {
        Magic magic;
        uint32_t version;
        uint32_t count;    // entries expected
        size_t entrySize;  // bytes per entry
        const char* what;
    };

    // A symbolic link at `path` stays; its target is replaced.
    static Result save(const std::string& path, const Format& format,
                       const std::vector<unsigned char>& payload);
    static Result load(const std::string& path, const Format& format,
                       std::vector<unsigned char>& payload);

    // Floating-point entries as little-endian IEEE bytes, and back; decode
    // fails (false) on any value that is not finite or outside lo..hi.
    template <typename T>
    static std::vector<unsigned char> encode(std::span<const T> values) {
        using Bits = std::conditional_t<sizeof(T) == sizeof(uint32_t), uint32_t, uint64_t>;
        std::vector<unsigned char> out(values.size() * sizeof(T));
        for (size_t i = 0; i < values.size(); ++i) {
            const Bits bits = std::bit_cast<Bits>(values[i]);
            for (size_t j = 0; j < sizeof(T); ++j)
                out[i * sizeof(T) + j] = static_cast<unsigned char>(bits >> (8 * j));
        }
        return out;
    }
    template <typename T>
    static bool decode(const std::vector<unsigned char>& bytes, T lo, T hi, std::vector<T>& out) {
        using Bits = std::conditional_t<sizeof(T) == sizeof(uint32_t), uint32_t, uint64_t>;
        out.resize(bytes.size() / sizeof(T));
        for (size_t i = 0; i < out.size(); ++i) {
            Bits bits = 0;
            for (size_t j = 0; j < sizeof(T); ++j)
                bits |= static_cast<Bits>(bytes[i * sizeof(T) + j]) << (8 * j);
            const T v = std::bit_cast<T>(bits);
            if (!std::isfinite(v) || v < lo || v > hi) return false;
            out[i] = v;
        }
        return true;
    }

    // $XDG_CACHE_HOME/pentova/NAME, else ~/.cache/pentova/NAME; empty if
    // neither variable holds an absolute path.
    static std::string defaultPath(const std::string& name);
};

}  // namespace pentova::strategy

#endif
