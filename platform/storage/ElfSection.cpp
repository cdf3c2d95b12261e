#include "ElfSection.h"

#include <elf.h>

#include <bit>
#include <cstring>

#include "Translate.h"

namespace kit::storage {

// Headers are copied as raw bytes into the Elf64 structs with no byte swapping, so host and file
// must agree; the file's side is checked through EI_DATA.
static_assert(std::endian::native == std::endian::little,
              "the section reader maps little-endian headers directly");

namespace {

// Generous bounds that no real executable reaches; they keep a damaged header
// from making us allocate gigabytes.
constexpr uint64_t kMaxSections = 1u << 16;
// These two limits are 16 MiB for the name table and 256 MiB for the section returned; a size
// equal to the limit still passes.
constexpr uint64_t kMaxSectionNames = 1u << 24;
constexpr uint64_t kMaxSectionSize = 1u << 28;

// Comparing against the remainder avoids offset + size, which could wrap around. In a file of 25
// bytes, offset 10 leaves 15, so a size of 20 fails.
bool Fits(uint64_t offset, uint64_t size, uint64_t fileSize) {
    return offset <= fileSize && size <= fileSize - offset;
}

}  // namespace

status_t ElfSection::Read(const Reader& read, uint64_t fileSize, std::string_view name,
                          std::vector<uint8_t>* contents, std::string* error) {
    auto damaged = [error](const std::string& why) {
        *error = pentova::format(pentova::tr("damaged ELF file: %s"), why.c_str());
        return B_BAD_DATA;
    };
    Elf64_Ehdr eh;
    if (fileSize < sizeof eh || !read(0, sizeof eh, reinterpret_cast<uint8_t*>(&eh)) ||
        std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) {
        *error = pentova::tr("not an ELF executable");
        return B_BAD_TYPE;
    }
    if (eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_ident[EI_DATA] != ELFDATA2LSB) {
        *error = pentova::tr("not a 64-bit little-endian ELF file");
        return B_BAD_TYPE;
    }
    if (eh.e_shoff == 0) {
        *error = pentova::tr("ELF file has no section headers");
        return B_NAME_NOT_FOUND;
    }
    if (eh.e_shentsize != sizeof(Elf64_Shdr))
        return damaged(
            pentova::format(pentova::tr("section header size %u"), unsigned{eh.e_shentsize}));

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
        if (!header(0, &first)) return damaged(pentova::tr("section headers lie outside the file"));
        if (count == 0) count = first.sh_size;
        if (namesIndex == SHN_XINDEX) namesIndex = first.sh_link;
    }
    if (count > kMaxSections || !Fits(eh.e_shoff, count * sizeof(Elf64_Shdr), fileSize))
        return damaged(pentova::tr("section headers lie outside the file"));
    if (namesIndex >= count) return damaged(pentova::tr("section name table index out of range"));

    Elf64_Shdr namesHeader;
    if (!header(namesIndex, &namesHeader)) return damaged(pentova::tr("unreadable section header"));
    if (namesHeader.sh_type == SHT_NOBITS || namesHeader.sh_size > kMaxSectionNames ||
        !Fits(namesHeader.sh_offset, namesHeader.sh_size, fileSize))
        return damaged(pentova::tr("section name table lies outside the file"));
    std::vector<uint8_t> names(namesHeader.sh_size);
    if (!read(namesHeader.sh_offset, names.size(), names.data()))
        return damaged(pentova::tr("unreadable section name table"));

    for (uint64_t i = 0; i < count; i++) {
        Elf64_Shdr sh;
        if (!header(i, &sh)) return damaged(pentova::tr("unreadable section header"));
        if (sh.sh_name >= names.size()) continue;
        const auto* start = reinterpret_cast<const char*>(names.data() + sh.sh_name);
        const size_t room = names.size() - sh.sh_name;
        const size_t length = strnlen(start, room);
        if (length == room || std::string_view(start, length) != name) continue;
        if (sh.sh_type == SHT_NOBITS || sh.sh_size > kMaxSectionSize ||
            !Fits(sh.sh_offset, sh.sh_size, fileSize))
            return damaged(pentova::format(pentova::tr("section %s lies outside the file"),
                                           std::string(name).c_str()));
        std::vector<uint8_t> data(sh.sh_size);
        if (!read(sh.sh_offset, data.size(), data.data()))
            return damaged(
                pentova::format(pentova::tr("unreadable section %s"), std::string(name).c_str()));
        *contents = std::move(data);
        return B_OK;
    }
    *error = pentova::format(pentova::tr("no %s section"), std::string(name).c_str());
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
