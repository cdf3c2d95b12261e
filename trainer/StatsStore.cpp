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

#include "TextFile.h"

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
    using pentova::analysis::TextFile;
    Result r;
    std::string text, error;
    const TextFile::Read read = TextFile::read(path_, TrainerStats::kMaxBytes, text, error);
    if (read == TextFile::Read::Missing) {
        r.ok = true;
        return r;
    }
    if (read == TextFile::Read::Unreadable) {
        r.error = "cannot read statistics file " + path_ + ": " + error + "; check its permissions";
        return r;
    }
    // A newer trainer's file is its own: left as it is, and nothing is counted.
    if (read == TextFile::Read::Done && TrainerStats::versionOf(text) > TrainerStats::kVersion) {
        r.error = "statistics file " + path_ +
                  " was written by a newer pentova-trainer; update this one to count games";
        return r;
    }
    // A file that is no regular file or too large is damaged as any other.
    std::string why = error;
    if (auto stats =
            read == TextFile::Read::Done ? TrainerStats::fromText(text, why) : std::nullopt) {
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
    const std::string error = pentova::analysis::TextFile::write(path_, stats.toText());
    if (error.empty()) return {};
    return "cannot write statistics file " + path_ + ": " + error;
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
