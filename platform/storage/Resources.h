#ifndef KIT_STORAGE_RESOURCES_H
#define KIT_STORAGE_RESOURCES_H

// Reads the resources an executable carries in its ".rsrc" ELF section (see
// ResourceFormat.h), or a bare resource image as the resource compiler writes
// it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ElfSection.h"
#include "ResourceFormat.h"

namespace kit::storage {

class Resources {
public:
    static constexpr const char* kSectionName = ".rsrc";

    // An ELF executable or a bare resource image: B_OK, or B_IO_ERROR (the
    // file cannot be read), B_BAD_TYPE (not an executable), B_NAME_NOT_FOUND
    // (no resources) or B_BAD_DATA (damaged); Error() says why.
    status_t SetTo(const std::string& path);
    status_t SetTo(std::span<const uint8_t> bytes);

    // What the last SetTo returned; B_NO_INIT before one.
    status_t InitCheck() const { return status_; }
    // One line, prefixed with the path when read from a file.
    const std::string& Error() const { return error_; }

    const std::vector<ResourceEntry>& Entries() const { return entries_; }
    const ResourceEntry* Find(uint32_t type, int32_t id) const;
    const ResourceEntry* FindByName(std::string_view name) const;

    // The icon resource as 0xAARRGGBB pixels, row by row, index 255
    // transparent; the icon must be square. B_OK, or, leaving the outputs
    // alone, B_NO_INIT (nothing read), B_NAME_NOT_FOUND (no such icon) or
    // B_BAD_DATA (not square); error (if given) says why.
    status_t GetIcon(uint32_t type, int32_t id, std::vector<uint32_t>* argb, int* size,
                     std::string* error = nullptr) const;
    // The application's large icon ('ICON' 101, 32 x 32).
    status_t GetAppIcon(std::vector<uint32_t>* argb, int* size, std::string* error = nullptr) const;

private:
    status_t Fail(status_t status, std::string error);
    status_t FromBytes(std::span<const uint8_t> bytes);
    status_t FromSection(status_t result, std::span<const uint8_t> section,
                         const std::string& error);

    status_t status_ = B_NO_INIT;
    std::string path_;  // the file read, for messages; empty for bytes
    std::string error_;
    std::vector<ResourceEntry> entries_;
};

// The running executable's large icon ('ICON' 101, 32 x 32) as 0xAARRGGBB
// pixels, row by row, index 255 transparent. Not B_OK, leaving the outputs
// alone, when the executable carries no usable icon; error (if given) says why.
status_t LoadAppIcon(std::vector<uint32_t>* argb, int* size, std::string* error = nullptr);

// The same for any file and icon resource; the icon must be square.
status_t LoadIcon(const std::string& path, uint32_t type, int32_t id, std::vector<uint32_t>* argb,
                  int* size, std::string* error = nullptr);

}  // namespace kit::storage

#endif
