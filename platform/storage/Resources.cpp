#include "Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "ColorMap.h"
#include "ElfSection.h"
#include "TerminalEscape.h"
#include "Translate.h"

namespace kit::storage {

namespace {

// On Linux this is a link to the running binary, whatever name or directory it was started from.
// SetTo checks it with stat, which follows links, so it passes as a regular file.
constexpr const char* kSelf = "/proc/self/exe";
constexpr uint32_t kLargeIconType = 0x49434F4E;  // 'ICON'
constexpr int32_t kAppIconId = 101;
// Enough bytes to tell a bare image from an executable before a whole header is known to exist.
constexpr size_t kMagicSize = 4;

// Empty when a bare image of fileSize bytes may hold the declared size; a too
// short file is left to the decoder, which names it truncated.
status_t CheckBareSize(uint64_t declared, uint64_t fileSize, std::string* error) {
    if (declared > ResourceFormat::kMaxImageSize) {
        *error = pentova::format(
            pentova::tr("resource data damaged: image size %llu is over the limit of %llu bytes"),
            static_cast<unsigned long long>(declared),
            static_cast<unsigned long long>(ResourceFormat::kMaxImageSize));
        return B_BAD_DATA;
    }
    if (declared >= ResourceFormat::kHeaderSize && fileSize > declared) {
        *error = pentova::format(pentova::tr("resource data damaged: %llu bytes of trailing data "
                                             "after the %llu-byte image"),
                                 static_cast<unsigned long long>(fileSize - declared),
                                 static_cast<unsigned long long>(declared));
        return B_BAD_DATA;
    }
    return B_OK;
}

// A file open for reading, closed when it goes.
struct ReadOnlyFile {
    // O_CLOEXEC keeps the descriptor from leaking into a program started by exec while the file is
    // open.
    explicit ReadOnlyFile(const std::string& path) : fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~ReadOnlyFile() {
        if (fd >= 0) close(fd);
    }
    // A copy would close the same descriptor a second time.
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    const int fd;
};

}  // namespace

status_t Resources::Fail(status_t status, std::string error) {
    status_ = status;
    error_ = std::move(error);
    entries_.clear();
    return status;
}

status_t Resources::SetTo(const std::string& path) {
    path_ = path;
    // Plain reads, not a file stream: a stream sets up the C++ locale, which
    // every start of a program would pay for. A FIFO is refused before it is
    // opened, which would wait for a writer.
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return Fail(B_IO_ERROR, path + ": " + pentova::tr("not a regular file"));
    const ReadOnlyFile file(path);
    const int fd = file.fd;
    if (fd < 0) return Fail(B_IO_ERROR, path + ": " + std::strerror(errno));
    if (fstat(fd, &info) != 0 || info.st_size < 0)
        return Fail(B_IO_ERROR, path + ": " + pentova::tr("cannot read"));
    const auto fileSize = static_cast<uint64_t>(info.st_size);

    auto reader = [fd, fileSize](uint64_t offset, size_t size, uint8_t* out) {
        if (offset > fileSize || size > fileSize - offset) return false;
        while (size > 0) {
            const ssize_t got = pread(fd, out, size, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            out += got;
            offset += static_cast<uint64_t>(got);
            size -= static_cast<size_t>(got);
        }
        return true;
    };

    // A bare image (the compiler's output): only the size its header declares
    // is read, and a file that goes on past it is refused.
    uint8_t header[ResourceFormat::kHeaderSize] = {};
    status_t status;
    if (fileSize >= kMagicSize && reader(0, kMagicSize, header) &&
        ResourceFormat::HasMagic(std::span(header, kMagicSize))) {
        uint64_t readSize = fileSize;
        if (fileSize >= sizeof header && reader(0, sizeof header, header)) {
            const uint64_t declared = ResourceFormat::DeclaredSize(header);
            if (std::string why; CheckBareSize(declared, fileSize, &why) != B_OK)
                return Fail(B_BAD_DATA, path + ": " + why);
            readSize = std::min(declared, fileSize);
        }
        std::vector<uint8_t> bytes(readSize);
        if (!reader(0, bytes.size(), bytes.data()))
            return Fail(B_IO_ERROR, path + ": " + pentova::tr("cannot read"));
        status = FromBytes(bytes);
    } else {
        // An executable: only its headers and the one section are read.
        std::vector<uint8_t> section;
        std::string error;
        const auto result = ElfSection::Read(reader, fileSize, kSectionName, &section, &error);
        status = FromSection(result, section, error);
    }
    if (status != B_OK) error_ = EscapeForTerminal(path) + ": " + error_;
    return status;
}

status_t Resources::SetTo(std::span<const uint8_t> bytes) {
    path_.clear();
    if (ResourceFormat::HasMagic(bytes)) {
        if (bytes.size() >= ResourceFormat::kHeaderSize)
            if (std::string why;
                CheckBareSize(ResourceFormat::DeclaredSize(bytes), bytes.size(), &why) != B_OK)
                return Fail(B_BAD_DATA, std::move(why));
        return FromBytes(bytes);
    }
    std::vector<uint8_t> section;
    std::string error;
    const auto result = ElfSection::Read(bytes, kSectionName, &section, &error);
    return FromSection(result, section, error);
}

status_t Resources::FromSection(status_t result, std::span<const uint8_t> section,
                                const std::string& error) {
    if (result == B_OK) return FromBytes(section);
    if (result == B_BAD_TYPE) return Fail(B_BAD_TYPE, error);
    if (result == B_NAME_NOT_FOUND)
        return Fail(B_NAME_NOT_FOUND, error + ": " + pentova::tr("the file carries no resources"));
    return Fail(B_BAD_DATA, error);
}

status_t Resources::FromBytes(std::span<const uint8_t> bytes) {
    std::vector<ResourceEntry> entries;
    std::string error;
    if (ResourceFormat::Decode(bytes, &entries, &error) != B_OK) return Fail(B_BAD_DATA, error);
    entries_ = std::move(entries);
    error_.clear();
    status_ = B_OK;
    return status_;
}

// A linear search. The pointer refers into entries_ and holds only until the next SetTo or the end
// of this object.
const ResourceEntry* Resources::Find(uint32_t type, int32_t id) const {
    for (const ResourceEntry& e : entries_)
        if (e.type == type && e.id == id) return &e;
    return nullptr;
}

// Only (type, id) pairs have to be distinct, so entries may share a name; the first in list order
// wins.
const ResourceEntry* Resources::FindByName(std::string_view name) const {
    for (const ResourceEntry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

status_t Resources::GetIcon(uint32_t type, int32_t id, std::vector<uint32_t>* argb, int* size,
                            std::string* error) const {
    const auto report = [error](status_t status, const std::string& why) {
        if (error) *error = why;
        return status;
    };
    if (status_ != B_OK) return report(B_NO_INIT, error_);
    const std::string where = path_.empty() ? std::string(pentova::tr("resources")) : path_;
    const ResourceEntry* icon = Find(type, id);
    if (!icon)
        return report(B_NAME_NOT_FOUND,
                      pentova::format(pentova::tr("%s: no '%s' %d resource"), where.c_str(),
                                      ResourceFormat::TypeToString(type).c_str(), int{id}));
    const auto side = static_cast<int>(std::lround(std::sqrt(double(icon->data.size()))));
    if (side == 0 || static_cast<size_t>(side) * static_cast<size_t>(side) != icon->data.size())
        return report(B_BAD_DATA,
                      pentova::format(pentova::tr("%s: icon '%s' %d is not square (%zu bytes)"),
                                      where.c_str(), ResourceFormat::TypeToString(type).c_str(),
                                      int{id}, icon->data.size()));
    *argb = ColorMap::ToArgb(icon->data);
    *size = side;
    return B_OK;
}

status_t Resources::GetAppIcon(std::vector<uint32_t>* argb, int* size, std::string* error) const {
    return GetIcon(kLargeIconType, kAppIconId, argb, size, error);
}

status_t LoadIcon(const std::string& path, uint32_t type, int32_t id, std::vector<uint32_t>* argb,
                  int* size, std::string* error) {
    Resources resources;
    resources.SetTo(path);
    return resources.GetIcon(type, id, argb, size, error);
}

status_t LoadAppIcon(std::vector<uint32_t>* argb, int* size, std::string* error) {
    return LoadIcon(kSelf, kLargeIconType, kAppIconId, argb, size, error);
}

}  // namespace kit::storage
