#ifndef KIT_STORAGE_ELFSECTION_H
#define KIT_STORAGE_ELFSECTION_H

// Finds one named section of a 64-bit little-endian ELF file by its section
// headers, trusting no offset or count before checking it against the file.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit::storage {

class ElfSection {
public:
    enum class Result { kFound, kNotElf, kMissing, kDamaged };

    // Fills out with size bytes at offset; false when they cannot be read.
    using Reader = std::function<bool(uint64_t offset, size_t size, uint8_t* out)>;

    static Result Read(const Reader& read, uint64_t fileSize, std::string_view name,
                       std::vector<uint8_t>* contents, std::string* error);
    static Result Read(std::span<const uint8_t> file, std::string_view name,
                       std::vector<uint8_t>* contents, std::string* error);
};

}  // namespace kit::storage

#endif
