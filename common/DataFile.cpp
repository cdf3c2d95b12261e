#include "DataFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Translate.h"

namespace pentova {

namespace {

constexpr mode_t kPrivateDirectoryMode = 0700;  // XDG base directories
constexpr mode_t kNewFileMode = 0644;           // as any file the user writes, not mkstemp's 0600
// The permission bits with set-user-ID, set-group-ID and sticky, leaving out the file type that
// st_mode also holds.
constexpr mode_t kPermissionBits = 07777;
constexpr int kMaxLinks = 40;  // as the kernel's own limit on a path's links
constexpr size_t kReadChunk = 1 << 16;
constexpr size_t kPrefix = 64;  // of a file too large, enough to tell whose it is

// The directory part of a path: "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
std::string parentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A write may accept only part of the data, so the loop drops what was taken and continues with
// the rest. On failure errno holds the reason.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied for the message the caller
            // builds.
            if (n == 0) errno = EIO;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes it now; false when the close reported an error.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

constexpr size_t kTemporaryRandom = 6;  // mkostemp's XXXXXX
constexpr int kTemporaryTries = 8;      // a cleaner may take a name just made

Failure fromErrno(int error) { return Failure{std::strerror(error), error}; }

// A fresh file beside `file` holding `parts`, flushed when `durable`, its
// name in `temp`. It stays open and flocked, so no cleaner takes it, until
// the caller has given it its final name.
Result<> writeTemporary(const std::string& file, std::initializer_list<std::string_view> parts,
                        mode_t mode, bool durable, std::string& temp, Fd& held) {
    for (int tries = 0;; ++tries) {
        temp = file + std::string(DataFile::kTemporaryMark) + std::string(kTemporaryRandom, 'X');
        Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
        if (fd.get() < 0) return tl::unexpected(fromErrno(errno));
        // A cleaner holds a file it is about to remove: take another name. A
        // file system without flock has no cleaner either (it cannot lock).
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            if (tries + 1 >= kTemporaryTries) return tl::unexpected(fromErrno(EWOULDBLOCK));
            continue;
        }
        bool written = ::fchmod(fd.get(), mode) == 0;
        for (std::string_view part : parts) written = written && writeAll(fd.get(), part);
        written = written && (!durable || ::fsync(fd.get()) == 0);
        if (!written) {
            const int error = errno;
            ::unlink(temp.c_str());
            return tl::unexpected(fromErrno(error));
        }
        held.reset(fd.release());
        return {};
    }
}

// The rename itself reaches the disk with the directory.
void syncDirectory(const std::string& file) {
    // Failures are ignored here: the file already stands under its new name.
    const Fd dir(::open(parentOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

// FILE.pentova-tmp.XXXXXX, as writeTemporary names them.
bool isTemporaryName(std::string_view name) {
    const size_t mark = DataFile::kTemporaryMark.size();
    if (name.size() <= mark + kTemporaryRandom) return false;
    const std::string_view tail = name.substr(name.size() - mark - kTemporaryRandom);
    if (!tail.starts_with(DataFile::kTemporaryMark)) return false;
    return std::all_of(tail.end() - kTemporaryRandom, tail.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

}  // namespace

tl::unexpected<DataFile::Unread> DataFile::unread(Unread::Kind kind, int error, Bytes prefix) {
    Unread u;
    u.reason = error != 0                       ? std::strerror(error)
               : kind == Unread::Kind::TooLarge ? "larger than the bound"
                                                : "not a regular file";
    u.error = error;
    u.kind = kind;
    u.prefix = std::move(prefix);
    return tl::unexpected<Unread>(std::move(u));
}

Result<DataFile::Bytes, DataFile::Unread> DataFile::read(const std::string& path, size_t maxBytes) {
    using Kind = Unread::Kind;
    const Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return unread(errno == ENOENT ? Kind::Missing : Kind::Failed, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return unread(Kind::Failed, errno);
    if (!S_ISREG(st.st_mode)) return unread(Kind::NotRegular, 0);
    Bytes bytes;
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        bytes.resize(kPrefix);
        const ssize_t n = ::read(fd.get(), bytes.data(), bytes.size());
        bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return unread(Kind::TooLarge, 0, std::move(bytes));
    }
    // The size may change under us: read to the end, but never past the bound.
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t have = 0;
    while (true) {
        if (have == bytes.size()) {
            if (have > maxBytes) {
                bytes.resize(std::min(have, kPrefix));
                return unread(Kind::TooLarge, 0, std::move(bytes));
            }
            bytes.resize(have + std::min(kReadChunk, maxBytes + 1 - have));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unread(Kind::Failed, errno);
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    bytes.resize(have);
    return bytes;
}

std::string DataFile::target(const std::string& path) {
    std::string at = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st {};
        // A name that doesn't exist also ends the search, so a link to a missing file yields the
        // path where that file is to be created.
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(at.c_str(), link.data(), link.size());
        // readlink cuts off long targets without an error, so a completely filled buffer is
        // treated as unusable.
        if (n <= 0 || static_cast<size_t>(n) >= link.size()) return at;
        link.resize(static_cast<size_t>(n));
        // A relative link counts from the directory of the link itself: "../data/s" found at
        // "/cfg/s" becomes "/cfg/../data/s".
        at = link.front() == '/' ? link : parentOf(at) + "/" + link;
    }
    return at;
}

Result<> DataFile::replace(const std::string& path, std::string_view data, bool durable) {
    return replace(path, {data}, durable);
}

Result<> DataFile::replace(const std::string& path, std::initializer_list<std::string_view> parts,
                           bool durable) {
    const std::string file = target(path);
    mode_t mode = kNewFileMode;
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & kPermissionBits;
    std::string temp;
    Fd held;
    if (Result<> written = writeTemporary(file, parts, mode, durable, temp, held); !written)
        return written;
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return tl::unexpected(fromErrno(error));
    }
    if (!held.close() && !durable) return tl::unexpected(fromErrno(errno));
    if (durable) syncDirectory(file);
    return {};
}

Result<bool> DataFile::create(const std::string& path, std::string_view data, bool durable) {
    const std::string file = target(path);
    std::string temp;
    Fd held;
    if (Result<> written = writeTemporary(file, {data}, kNewFileMode, durable, temp, held);
        !written)
        return tl::unexpected(written.error());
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
        if (placeError == EEXIST) return false;
        return tl::unexpected(fromErrno(placeError));
    }
    if (!held.close() && !durable) return tl::unexpected(fromErrno(errno));
    if (durable) syncDirectory(file);
    return true;
}

Result<int> DataFile::openLock(const std::string& path) {
    Fd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                 kNewFileMode));
    if (fd.get() < 0) return tl::unexpected(fromErrno(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return tl::unexpected(fromErrno(EINVAL));
    return fd.release();
}

int DataFile::removeLeftovers(const std::string& directory) {
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return 0;
    const int at = ::dirfd(dir);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name)) continue;
        // Looked at before it is opened: a device or a FIFO is never opened.
        struct stat named {};
        if (::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(named.st_mode) || named.st_uid != ::geteuid())
            continue;
        const Fd fd(
            ::openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat held {};
        if (fd.get() < 0 || ::fstat(fd.get(), &held) != 0 || held.st_ino != named.st_ino ||
            held.st_dev != named.st_dev)
            continue;
        // A live writer holds its file until it is renamed.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
        struct stat still {};
        if (::fstatat(at, entry->d_name, &still, AT_SYMLINK_NOFOLLOW) != 0 ||
            still.st_ino != held.st_ino || still.st_dev != held.st_dev)
            continue;
        if (::unlinkat(at, entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

std::string DataFile::adviceFor(int error) {
    // After the reason: "cannot write ...: No space left on device; the disk is full: ...".
    auto advice = [](const char* what) { return format(tr("; %s"), what); };
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return advice(tr("the disk is full: free some space on it"));
        case EFBIG:
            return advice(
                tr("the file is larger than this system lets a program write (ulimit -f)"));
        case EROFS:
            return advice(
                tr("the file system is read-only: set XDG_DATA_HOME to a writable directory"));
        case ENOTDIR:
        case EEXIST:
            return advice(tr("a file stands where a directory should be: move it away"));
        case EACCES:
        case EPERM:
            return advice(tr("make the directory writable or set XDG_DATA_HOME"));
        default:
            return advice(tr("check the disk or set XDG_DATA_HOME to another directory"));
    }
}

Result<> DataFile::createDirectories(const std::string& path) {
    // Each prefix up to a slash, then the whole path; mkdir refuses the ones there.
    for (size_t at = 0; at <= path.size();) {
        const size_t slash = path.find('/', at);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        const std::string prefix = path.substr(0, end);
        at = end + 1;
        if (prefix.empty()) continue;
        if (::mkdir(prefix.c_str(), kPrivateDirectoryMode) == 0 || errno == EEXIST) continue;
        return tl::unexpected(fromErrno(errno));
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return tl::unexpected(fromErrno(errno));
    if (!S_ISDIR(st.st_mode)) return tl::unexpected(fromErrno(ENOTDIR));
    return {};
}

// Only builds the path and creates nothing. With HOME "/home/u", homeBase ".local/share" and the
// variable unset, the result is "/home/u/.local/share/pentova".
std::string DataFile::userDirectory(const char* variable, const char* homeBase) {
    const char* base = std::getenv(variable);
    if (base && *base == '/') return std::string(base) + "/pentova";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/" + homeBase + "/pentova";
    return {};
}

}  // namespace pentova
