#ifndef KIT_STORAGE_RESOURCEFORMAT_H
#define KIT_STORAGE_RESOURCEFORMAT_H

// The kit's binary resource format: what a resource compiler writes and what
// the ".rsrc" section of an executable holds. All integers little-endian.
//
//   offset  size  header
//        0     4  magic "KRSC"
//        4     4  format version (1)
//        8     4  entry count
//       12     4  image size in bytes, header included
//       16     4  CRC-32 (zlib) of the image with this field taken as zero
//       20     4  reserved, 0
//   then count index entries of 24 bytes each:
//        0     4  type code, e.g. 'MIMS' = 0x4D494D53
//        4     4  id (signed)
//        8     4  name offset     12  4  name length (no terminator)
//       16     4  data offset     20  4  data size
//   then the names and the data. Offsets are from the start of the image and
//   every range must lie after the index and inside the image.

#include <Errors.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kit::storage {

struct ResourceEntry {
    uint32_t type = 0;
    int32_t id = 0;
    std::string name;
    std::vector<uint8_t> data;
};

// The platform's version record ('APPV'): five 32-bit numbers and two fixed,
// zero-padded texts.
struct AppVersion {
    uint32_t major = 0;
    uint32_t middle = 0;
    uint32_t minor = 0;
    uint32_t variety = 0;  // 0 development, 1 alpha, 2 beta, 3 gamma, 4 golden master, 5 final
    uint32_t internal = 0;
    std::string shortInfo;  // at most 63 bytes
    std::string longInfo;   // at most 255 bytes
};

class ResourceFormat {
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr size_t kHeaderSize = 24;
    static constexpr size_t kIndexEntrySize = 24;
    static constexpr size_t kMaxNameLength = 255;
    static constexpr size_t kShortInfoSize = 64;
    static constexpr size_t kLongInfoSize = 256;
    static constexpr size_t kVersionRecordSize = 5 * 4 + kShortInfoSize + kLongInfoSize;
    static constexpr uint32_t kVarietyCount = 6;
    // No image the compiler writes comes near this; a larger claim is damage.
    static constexpr uint64_t kMaxImageSize = uint64_t{1} << 28;

    // A four-character code from its text, e.g. "MIMS"; false unless it is
    // exactly four printable ASCII characters.
    static bool ParseType(const std::string& text, uint32_t* type);
    static std::string TypeToString(uint32_t type);

    // Entries must have distinct (type, id) pairs and printable names of at
    // most kMaxNameLength bytes; Encode returns B_BAD_VALUE with a message
    // otherwise.
    static status_t Encode(const std::vector<ResourceEntry>& entries, std::vector<uint8_t>* image,
                           std::string* error);

    // Checks every field and range before it trusts it; a damaged image gives
    // B_BAD_DATA and a one-line reason.
    static status_t Decode(std::span<const uint8_t> image, std::vector<ResourceEntry>* entries,
                           std::string* error);

    static bool HasMagic(std::span<const uint8_t> bytes);
    // The image size a header declares; bytes must hold at least kHeaderSize.
    static uint64_t DeclaredSize(std::span<const uint8_t> header);

    static std::vector<uint8_t> EncodeVersion(const AppVersion& version);
    static bool DecodeVersion(std::span<const uint8_t> data, AppVersion* version);
    static const char* VarietyName(uint32_t variety);
};

}  // namespace kit::storage

#endif
