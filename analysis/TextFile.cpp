#include "TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pentova::analysis {

namespace {

constexpr mode_t kFileMode = 0644;  // as any file the user writes, not mkstemp's 0600
constexpr size_t kKiB = 1024;

std::string reason(int error) { return std::strerror(error); }

std::string sizeText(size_t bytes) {
    return bytes % kKiB == 0 ? std::to_string(bytes / kKiB) + " KiB"
                             : std::to_string(bytes) + " bytes";
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The temporary file, flushed, ready to be renamed; its name in `temp`.
std::string writeTemporary(const std::string& path, const std::string& text, std::string& temp) {
    temp = path + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return reason(errno);
    const bool written = ::fchmod(fd, kFileMode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        const int error = written ? errno : writeError;
        ::unlink(temp.c_str());
        return reason(error);
    }
    return {};
}

// The rename itself reaches the disk with the directory.
void syncDirectory(const std::string& path) {
    const int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

}  // namespace

TextFile::Read TextFile::read(const std::string& path, size_t maxBytes, std::string& text,
                              std::string& error) {
    // Non-blocking, so a FIFO put in the file's place cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = reason(errno);
        return errno == ENOENT ? Read::Missing : Read::Unreadable;
    }
    struct stat st {};
    Read result = Read::Done;
    if (::fstat(fd, &st) != 0) {
        error = reason(errno);
        result = Read::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        result = Read::Refused;
    } else if (static_cast<size_t>(st.st_size) > maxBytes) {
        error = "larger than " + sizeText(maxBytes);
        result = Read::Refused;
    } else {
        text.assign(static_cast<size_t>(st.st_size), '\0');
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = reason(errno);
                result = Read::Unreadable;
                break;
            }
            if (n == 0) break;  // shrank meanwhile: what is there
            done += static_cast<size_t>(n);
        }
        text.resize(done);  // what grew meanwhile is left for the next read
    }
    ::close(fd);
    return result;
}

std::string TextFile::write(const std::string& path, const std::string& text) {
    std::string temp;
    if (std::string error = writeTemporary(path, text, temp); !error.empty()) return error;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return reason(error);
    }
    syncDirectory(path);
    return {};
}

bool TextFile::create(const std::string& path, const std::string& text, std::string& error) {
    std::string temp;
    error = writeTemporary(path, text, temp);
    if (!error.empty()) return false;
    // Renamed only where the name is free; where the file system cannot do
    // that, a hard link fails on a taken name just the same.
    const bool renamed =
        ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
    bool placed = renamed;
    int placeError = errno;
    if (!renamed && placeError == EINVAL) {
        placed = ::link(temp.c_str(), path.c_str()) == 0;
        placeError = errno;
    }
    if (!renamed) ::unlink(temp.c_str());
    if (!placed) {
        if (placeError != EEXIST) error = reason(placeError);
        return false;
    }
    syncDirectory(path);
    return true;
}

}  // namespace pentova::analysis
