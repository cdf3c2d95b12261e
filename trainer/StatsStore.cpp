#include "StatsStore.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <thread>

#include "DataFile.h"

namespace {

using pentova::DataFile;

constexpr std::chrono::milliseconds kLockPoll{20};
const char kSetDataHome[] = "; make it writable or set XDG_DATA_HOME";

std::string reason(int error) { return std::strerror(error); }

// Closes the lock file, which releases the lock.
class LockHold {
public:
    LockHold() = default;
    ~LockHold() {
        if (fd >= 0) ::close(fd);
    }
    LockHold(const LockHold&) = delete;
    LockHold& operator=(const LockHold&) = delete;
    int fd = -1;
};

// A name beside `path` that no file has yet.
std::string asideName(const std::string& path) {
    const std::string stem = path + ".damaged-" + std::to_string(std::time(nullptr));
    std::string name = stem;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(name, ec)); ++n)
        name = stem + "-" + std::to_string(n);
    return name;
}

}  // namespace

StatsStore::StatsStore(std::string directory, std::chrono::milliseconds lockWait)
    : directory_(std::move(directory)), path_(directory_ + "/" + kFileName), lockWait_(lockWait) {}

std::string StatsStore::defaultDirectory() {
    return DataFile::userDirectory("XDG_DATA_HOME", ".local/share");
}

bool StatsStore::usable() const { return !directory_.empty() && directory_.front() == '/'; }

StatsStore::Result StatsStore::noPlace() const {
    Result r;
    r.error =
        "no statistics: no data directory, as neither XDG_DATA_HOME nor HOME is an absolute path; "
        "set one of them to keep them";
    return r;
}

std::string StatsStore::lock(int& fd, const std::atomic<bool>* stop) const {
    const std::string name = directory_ + "/" + kLockName;
    int error = 0;
    fd = DataFile::openLock(name, error);
    if (fd < 0) {
        if (error == ELOOP) return "lock file " + name + " is a symbolic link; remove it";
        if (error == EINVAL) return "lock file " + name + " is not a regular file; remove it";
        return "cannot lock statistics in " + directory_ + ": " + reason(error) + kSetDataHome;
    }
    // Polled, so a lock another program keeps ends in a message, not a hang.
    const auto deadline = std::chrono::steady_clock::now() + lockWait_;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return "cannot lock " + name + ": " + reason(errno);
        if ((stop && *stop) || std::chrono::steady_clock::now() >= deadline)
            return "statistics in " + directory_ +
                   " are locked by another program (another trainer?); close it and play again";
        std::this_thread::sleep_for(kLockPoll);
    }
    return {};
}

StatsStore::Result StatsStore::load(const std::atomic<bool>* stop) const {
    if (!usable()) return noPlace();
    bool damaged = false;
    Result r = read(false, &damaged);
    if (!damaged) return r;
    // Setting a damaged file aside needs the lock.
    LockHold hold;
    const std::string error = lock(hold.fd, stop);
    if (!error.empty()) {
        r.error = error;
        return r;
    }
    return read(true);
}

StatsStore::Result StatsStore::read(bool locked, bool* damaged) const {
    Result r;
    const std::string file = DataFile::target(path_);
    const DataFile::Read in = DataFile::read(file, TrainerStats::kMaxBytes);
    std::string why;
    using Status = DataFile::Read::Status;
    switch (in.status) {
        case Status::Missing:
            r.ok = true;
            return r;
        case Status::NotRegular:
            r.error = "statistics file " + path_ + " is not a regular file; remove it";
            return r;
        case Status::Failed:
            r.error = "cannot read statistics file " + path_ + ": " + reason(in.error) +
                      "; check its permissions";
            return r;
        case Status::TooLarge:
            why = "larger than " + std::to_string(TrainerStats::kMaxBytes) + " bytes";
            break;
        case Status::Ok: {
            const std::string_view text(reinterpret_cast<const char*>(in.bytes.data()),
                                        in.bytes.size());
            // A newer trainer's file is its own: left as it is, and nothing is counted.
            if (TrainerStats::versionOf(text) > TrainerStats::kVersion) {
                r.error = "statistics file " + path_ +
                          " was written by a newer pentova-trainer; update this one to count games";
                return r;
            }
            if (auto stats = TrainerStats::fromText(text, why)) {
                r.ok = true;
                r.stats = *stats;
                return r;
            }
            break;
        }
    }
    if (damaged) *damaged = true;
    if (!locked) {
        r.error = "statistics file " + path_ + " is damaged (" + why + ")";
        return r;
    }
    const std::string aside = asideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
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
    const std::string error = DataFile::replace(path_, stats.toText(), true);
    if (error.empty()) return {};
    return "cannot write statistics file " + path_ + ": " + error;
}

StatsStore::Result StatsStore::record(const FinishedGame& game,
                                      const std::atomic<bool>* stop) const {
    if (!usable()) return noPlace();
    Result r;
    std::error_code ec;
    DataFile::createDirectories(directory_, ec);
    if (ec) {
        r.error =
            "cannot create statistics directory " + directory_ + ": " + ec.message() + kSetDataHome;
        return r;
    }
    LockHold hold;
    const std::string error = lock(hold.fd, stop);
    if (!error.empty()) {
        r.error = error;
        return r;
    }
    r = read(true);
    if (!r.ok) return r;
    r.stats.add(game);
    const std::string written = writeLocked(r.stats);
    if (!written.empty()) {
        r.ok = false;
        r.error = written + "; make the directory writable or set XDG_DATA_HOME";
    }
    return r;
}
