#include "ElfSection.h"

#include <elf.h>

#include <bit>
#include <cstring>

namespace kit::storage {

static_assert(std::endian::native == std::endian::little,
              "the section reader maps little-endian headers directly");

namespace {

// Generous bounds that no real executable reaches; they keep a damaged header
// from making us allocate gigabytes.
constexpr uint64_t kMaxSections = 1u << 16;
constexpr uint64_t kMaxSectionNames = 1u << 24;
constexpr uint64_t kMaxSectionSize = 1u << 28;

bool Fits(uint64_t offset, uint64_t size, uint64_t fileSize) {
    return offset <= fileSize && size <= fileSize - offset;
}

}  // namespace

status_t ElfSection::Read(const Reader& read, uint64_t fileSize, std::string_view name,
                          std::vector<uint8_t>* contents, std::string* error) {
    auto damaged = [error](const std::string& why) {
        *error = "damaged ELF file: " + why;
        return B_BAD_DATA;
    };
    Elf64_Ehdr eh;
    if (fileSize < sizeof eh || !read(0, sizeof eh, reinterpret_cast<uint8_t*>(&eh)) ||
        std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) {
        *error = "not an ELF executable";
        return B_BAD_TYPE;
    }
    if (eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_ident[EI_DATA] != ELFDATA2LSB) {
        *error = "not a 64-bit little-endian ELF file";
        return B_BAD_TYPE;
    }
    if (eh.e_shoff == 0) {
        *error = "ELF file has no section headers";
        return B_NAME_NOT_FOUND;
    }
    if (eh.e_shentsize != sizeof(Elf64_Shdr))
        return damaged("section header size " + std::to_string(eh.e_shentsize));

    auto header = [&](uint64_t index, Elf64_Shdr* sh) {
        const uint64_t at = eh.e_shoff + index * sizeof *sh;
        return Fits(at, sizeof *sh, fileSize) &&
               read(at, sizeof *sh, reinterpret_cast<uint8_t*>(sh));
    };
    uint64_t count = eh.e_shnum;
    uint64_t namesIndex = eh.e_shstrndx;
    if (count == 0 || namesIndex == SHN_XINDEX) {
        // Large counts live in the first section header.
        Elf64_Shdr first;
        if (!header(0, &first)) return damaged("section headers lie outside the file");
        if (count == 0) count = first.sh_size;
        if (namesIndex == SHN_XINDEX) namesIndex = first.sh_link;
    }
    if (count > kMaxSections || !Fits(eh.e_shoff, count * sizeof(Elf64_Shdr), fileSize))
        return damaged("section headers lie outside the file");
    if (namesIndex >= count) return damaged("section name table index out of range");

    Elf64_Shdr namesHeader;
    if (!header(namesIndex, &namesHeader)) return damaged("unreadable section header");
    if (namesHeader.sh_type == SHT_NOBITS || namesHeader.sh_size > kMaxSectionNames ||
        !Fits(namesHeader.sh_offset, namesHeader.sh_size, fileSize))
        return damaged("section name table lies outside the file");
    std::vector<uint8_t> names(namesHeader.sh_size);
    if (!read(namesHeader.sh_offset, names.size(), names.data()))
        return damaged("unreadable section name table");

    for (uint64_t i = 0; i < count; i++) {
        Elf64_Shdr sh;
        if (!header(i, &sh)) return damaged("unreadable section header");
        if (sh.sh_name >= names.size()) continue;
        const auto* start = reinterpret_cast<const char*>(names.data() + sh.sh_name);
        const size_t room = names.size() - sh.sh_name;
        const size_t length = strnlen(start, room);
        if (length == room || std::string_view(start, length) != name) continue;
        if (sh.sh_type == SHT_NOBITS || sh.sh_size > kMaxSectionSize ||
            !Fits(sh.sh_offset, sh.sh_size, fileSize))
            return damaged("section " + std::string(name) + " lies outside the file");
        std::vector<uint8_t> data(sh.sh_size);
        if (!read(sh.sh_offset, data.size(), data.data()))
            return damaged("unreadable section " + std::string(name));
        *contents = std::move(data);
        return B_OK;
    }
    *error = "no " + std::string(name) + " section";
    return B_NAME_NOT_FOUND;
}

status_t ElfSection::Read(std::span<const uint8_t> file, std::string_view name,
                          std::vector<uint8_t>* contents, std::string* error) {
    auto reader = [file](uint64_t offset, size_t size, uint8_t* out) {
        if (!Fits(offset, size, file.size())) return false;
        if (size == 0) return true;  // an empty section: out may be null
        std::memcpy(out, file.data() + offset, size);
        return true;
    };
    return Read(reader, file.size(), name, contents, error);
}

}  // namespace kit::storage
