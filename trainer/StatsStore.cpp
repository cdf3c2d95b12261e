#include "StatsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr mode_t kFileMode = 0644;  // as any file the user writes, not mkstemp's 0600

std::string reason(int error) { return std::strerror(error); }

// Holds an exclusive lock on the lock file for as long as it lives.
class FileLock {
public:
    explicit FileLock(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode);
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            break;
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    int error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};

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

// A name beside `path` that no file has yet.
std::string asideName(const std::string& path) {
    const std::string stem = path + ".damaged-" + std::to_string(std::time(nullptr));
    std::string name = stem;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(name, ec); ++n) name = stem + "-" + std::to_string(n);
    return name;
}

}  // namespace

StatsStore::StatsStore(std::string directory)
    : directory_(std::move(directory)), path_(directory_ + "/" + kFileName) {}

std::string StatsStore::defaultDirectory() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/') return std::string(data) + "/pentova";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/pentova";
    return {};
}

StatsStore::Result StatsStore::load() const {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return Result{true, {}, {}, {}};
    // Setting a damaged file aside needs the lock; without a writable
    // directory the file is only read.
    FileLock lock(directory_ + "/" + kLockName);
    return readLocked();
}

StatsStore::Result StatsStore::readLocked() const {
    Result r;
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        std::error_code ec;
        if (!std::filesystem::exists(path_, ec)) {
            r.ok = true;
            return r;
        }
        r.error = "cannot read statistics file " + path_ + ": " + reason(errno) +
                  "; check its permissions";
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    if (auto stats = TrainerStats::fromText(text.str(), why)) {
        r.ok = true;
        r.stats = *stats;
        return r;
    }
    const std::string aside = asideName(path_);
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        r.error = "statistics file " + path_ + " is damaged (" + why +
                  ") and cannot be moved aside: " + ec.message() + "; move it away by hand";
        return r;
    }
    r.ok = true;
    r.note = "statistics file " + path_ + " was damaged (" + why + "); kept as " + aside +
             ", starting a new one";
    return r;
}

std::string StatsStore::writeLocked(const TrainerStats& stats) const {
    std::string temp = path_ + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return "cannot write statistics in " + directory_ + ": " + reason(errno);
    const std::string text = stats.toText();
    const bool written = ::fchmod(fd, kFileMode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.c_str());
        return "cannot write statistics in " + directory_ + ": " +
               reason(written ? errno : writeError);
    }
    if (::rename(temp.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return "cannot replace statistics file " + path_ + ": " + reason(error);
    }
    // The rename itself reaches the disk with the directory.
    const int dir = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

StatsStore::Result StatsStore::record(const FinishedGame& game) const {
    Result r;
    if (directory_.empty()) {
        r.error = "no place for statistics: neither XDG_DATA_HOME nor HOME is set; set one of them";
        return r;
    }
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    if (ec) {
        r.error = "cannot create statistics directory " + directory_ + ": " + ec.message() +
                  "; make it writable or set XDG_DATA_HOME";
        return r;
    }
    FileLock lock(directory_ + "/" + kLockName);
    if (lock.error()) {
        r.error = "cannot lock statistics in " + directory_ + ": " + reason(lock.error()) +
                  "; make it writable or set XDG_DATA_HOME";
        return r;
    }
    r = readLocked();
    if (!r.ok) return r;
    r.stats.add(game);
    const std::string error = writeLocked(r.stats);
    if (!error.empty()) {
        r.ok = false;
        r.error = error + "; make the directory writable or set XDG_DATA_HOME";
    }
    return r;
}
