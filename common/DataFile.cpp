#include "DataFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace pentova {

namespace {

constexpr mode_t kPrivateDirectoryMode = 0700;  // XDG base directories
constexpr mode_t kNewFileMode = 0644;           // as any file the user writes, not mkstemp's 0600
constexpr mode_t kPermissionBits = 07777;
constexpr int kMaxLinks = 40;  // as the kernel's own limit on a path's links
constexpr size_t kReadChunk = 1 << 16;
constexpr size_t kPrefix = 64;  // of a file too large, enough to tell whose it is

std::string parentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// A fresh file beside `file` holding `parts`, closed and ready to be
// renamed; its name in `temp`. Empty when done, else the reason.
std::string writeTemporary(const std::string& file, std::initializer_list<std::string_view> parts,
                           mode_t mode, bool durable, std::string& temp) {
    temp = file + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    bool written = ::fchmod(fd, mode) == 0;
    for (std::string_view part : parts) written = written && writeAll(fd, part);
    written = written && (!durable || ::fsync(fd) == 0);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        ::unlink(temp.c_str());
        return std::strerror(!written ? writeError : closeError);
    }
    return {};
}

// The rename itself reaches the disk with the directory.
void syncDirectory(const std::string& file) {
    const Fd dir(::open(parentOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

DataFile::Read DataFile::read(const std::string& path, size_t maxBytes) {
    Read r;
    const Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        r.error = errno;
        r.status = r.error == ENOENT ? Read::Status::Missing : Read::Status::Failed;
        return r;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        r.error = errno;
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = Read::Status::NotRegular;
        return r;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        r.status = Read::Status::TooLarge;
        r.bytes.resize(kPrefix);
        const ssize_t n = ::read(fd.get(), r.bytes.data(), r.bytes.size());
        r.bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return r;
    }
    // The size may change under us: read to the end, but never past the bound.
    r.bytes.resize(static_cast<size_t>(st.st_size));
    size_t have = 0;
    while (true) {
        if (have == r.bytes.size()) {
            if (have > maxBytes) {
                r.bytes.resize(std::min(have, kPrefix));
                r.status = Read::Status::TooLarge;
                return r;
            }
            r.bytes.resize(have + std::min(kReadChunk, maxBytes + 1 - have));
        }
        const ssize_t n = ::read(fd.get(), r.bytes.data() + have, r.bytes.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.error = errno;
            r.bytes.clear();
            return r;
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    r.bytes.resize(have);
    r.status = Read::Status::Ok;
    return r;
}

std::string DataFile::target(const std::string& path) {
    std::string at = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(at.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<size_t>(n) >= link.size()) return at;
        link.resize(static_cast<size_t>(n));
        at = link.front() == '/' ? link : parentOf(at) + "/" + link;
    }
    return at;
}

std::string DataFile::replace(const std::string& path, std::string_view data, bool durable) {
    return replace(path, {data}, durable);
}

std::string DataFile::replace(const std::string& path,
                              std::initializer_list<std::string_view> parts, bool durable) {
    const std::string file = target(path);
    mode_t mode = kNewFileMode;
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & kPermissionBits;
    std::string temp;
    if (std::string error = writeTemporary(file, parts, mode, durable, temp); !error.empty())
        return error;
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return std::strerror(error);
    }
    if (durable) syncDirectory(file);
    return {};
}

bool DataFile::create(const std::string& path, std::string_view data, bool durable,
                      std::string& error) {
    const std::string file = target(path);
    std::string temp;
    error = writeTemporary(file, {data}, kNewFileMode, durable, temp);
    if (!error.empty()) return false;
    // Renamed only where the name is free; where the file system cannot do
    // that, a hard link fails on a taken name just the same.
    const bool renamed =
        ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0;
    bool placed = renamed;
    int placeError = errno;
    if (!renamed && (placeError == EINVAL || placeError == ENOSYS)) {
        placed = ::link(temp.c_str(), file.c_str()) == 0;
        placeError = errno;
    }
    if (!renamed) ::unlink(temp.c_str());
    if (!placed) {
        if (placeError != EEXIST) error = std::strerror(placeError);
        return false;
    }
    if (durable) syncDirectory(file);
    return true;
}

int DataFile::openLock(const std::string& path, int& error) {
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
               kNewFileMode);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!regular) {
        error = EINVAL;
        ::close(fd);
        return -1;
    }
    error = 0;
    return fd;
}

void DataFile::createDirectories(const std::string& path, std::error_code& ec) {
    ec.clear();
    // Each prefix up to a slash, then the whole path; mkdir refuses the ones there.
    for (size_t at = 0; at <= path.size();) {
        const size_t slash = path.find('/', at);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        const std::string prefix = path.substr(0, end);
        at = end + 1;
        if (prefix.empty()) continue;
        if (::mkdir(prefix.c_str(), kPrivateDirectoryMode) == 0 || errno == EEXIST) continue;
        ec.assign(errno, std::generic_category());
        return;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        ec.assign(errno, std::generic_category());
    else if (!S_ISDIR(st.st_mode))
        ec = std::make_error_code(std::errc::not_a_directory);
}

std::string DataFile::userDirectory(const char* variable, const char* homeBase) {
    const char* base = std::getenv(variable);
    if (base && *base == '/') return std::string(base) + "/pentova";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/" + homeBase + "/pentova";
    return {};
}

}  // namespace pentova
