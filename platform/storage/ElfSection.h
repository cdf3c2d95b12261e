#ifndef KIT_STORAGE_ELFSECTION_H
#define KIT_STORAGE_ELFSECTION_H

// Finds one named section of a 64-bit little-endian ELF file by its section
// headers, trusting no offset or count before checking it against the file.

#include <Errors.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit::storage {

class ElfSection {
public:
    // Fills out with size bytes at offset; false when they cannot be read.
    using Reader = std::function<bool(uint64_t offset, size_t size, uint8_t* out)>;

    // B_OK with the section's bytes; otherwise a one-line message and
    // B_BAD_TYPE (not a 64-bit little-endian ELF file), B_NAME_NOT_FOUND (no
    // such section) or B_BAD_DATA (damaged).
    static status_t Read(const Reader& read, uint64_t fileSize, std::string_view name,
                         std::vector<uint8_t>* contents, std::string* error);
    static status_t Read(std::span<const uint8_t> file, std::string_view name,
                         std::vector<uint8_t>* contents, std::string* error);
};

}  // namespace kit::storage

#endif
