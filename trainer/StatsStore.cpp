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
#include "TerminalEscape.h"

namespace {

using pentova::DataFile;

constexpr std::chrono::milliseconds kLockPoll{20};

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
    : directory_(std::move(directory)),
      path_(directory_ + "/" + kFileName),
      shownDirectory_(kit::EscapeForTerminal(directory_)),
      shownPath_(kit::EscapeForTerminal(path_)),
      lockWait_(lockWait) {}

std::string StatsStore::defaultDirectory() {
    return DataFile::userDirectory("XDG_DATA_HOME", ".local/share");
}

bool StatsStore::usable() const { return !directory_.empty() && directory_.front() == '/'; }

StatsStore::Outcome StatsStore::noPlace() const {
    return pentova::failure(
        "no statistics: no data directory, as neither XDG_DATA_HOME nor HOME is an absolute path; "
        "set one of them to keep them");
}

pentova::Result<int> StatsStore::lock(const std::atomic<bool>* stop) const {
    const std::string name = directory_ + "/" + kLockName;
    const std::string shown = kit::EscapeForTerminal(name);
    const pentova::Result<int> fd = DataFile::openLock(name);
    if (!fd) {
        const int error = fd.error().error;
        if (error == ELOOP)
            return pentova::failure("lock file " + shown + " is a symbolic link; remove it", error);
        if (error == EINVAL)
            return pentova::failure("lock file " + shown + " is not a regular file; remove it",
                                    error);
        return pentova::failure("cannot lock statistics in " + shownDirectory_ + ": " +
                                    reason(error) + DataFile::adviceFor(error),
                                error);
    }
    LockHold hold;
    hold.fd = *fd;
    // Polled, so a lock another program keeps ends in a message, not a hang.
    const auto deadline = std::chrono::steady_clock::now() + lockWait_;
    while (::flock(hold.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK)
            return pentova::failure("cannot lock " + shown + ": " + reason(errno), errno);
        if ((stop && *stop) || std::chrono::steady_clock::now() >= deadline)
            return pentova::failure(
                "statistics in " + shownDirectory_ +
                " are locked by another program (another trainer?); close it and play again");
        std::this_thread::sleep_for(kLockPoll);
    }
    const int held = hold.fd;
    hold.fd = -1;
    return held;
}

StatsStore::Outcome StatsStore::load(const std::atomic<bool>* stop) const {
    if (!usable()) return noPlace();
    const std::string file = DataFile::target(path_);
    DataFile::removeLeftovers(file.substr(0, file.rfind('/')));
    bool damaged = false;
    Outcome r = read(false, &damaged);
    if (!damaged) return r;
    // Setting a damaged file aside needs the lock.
    LockHold hold;
    const pentova::Result<int> locked = lock(stop);
    if (!locked) return tl::unexpected(locked.error());
    hold.fd = *locked;
    return read(true);
}

StatsStore::Outcome StatsStore::read(bool locked, bool* damaged) const {
    const std::string file = DataFile::target(path_);
    const DataFile::Read in = DataFile::read(file, TrainerStats::kMaxBytes);
    std::string why;
    using Status = DataFile::Read::Status;
    switch (in.status) {
        case Status::Missing:
            return Contents{};
        case Status::NotRegular:
            return pentova::failure("statistics file " + shownPath_ +
                                    " is not a regular file; remove it");
        case Status::Failed:
            return pentova::failure("cannot read statistics file " + shownPath_ + ": " +
                                        reason(in.error) + "; check its permissions",
                                    in.error);
        case Status::TooLarge:
            why = "larger than " + std::to_string(TrainerStats::kMaxBytes) + " bytes";
            break;
        case Status::Ok: {
            const std::string_view text(reinterpret_cast<const char*>(in.bytes.data()),
                                        in.bytes.size());
            // A newer trainer's file is its own: left as it is, and nothing is counted.
            if (TrainerStats::versionOf(text) > TrainerStats::kVersion)
                return pentova::failure(
                    "statistics file " + shownPath_ +
                    " was written by a newer pentova-trainer; update this one to count games");
            pentova::Result<TrainerStats> stats = TrainerStats::fromText(text);
            if (stats) return Contents{std::move(*stats), {}};
            why = stats.error().reason;
            break;
        }
    }
    if (damaged) *damaged = true;
    if (!locked)
        return pentova::failure("statistics file " + shownPath_ + " is damaged (" + why + ")");
    const std::string aside = asideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec)
        return pentova::failure("statistics file " + shownPath_ + " is damaged (" + why +
                                    ") and cannot be moved aside: " + ec.message() +
                                    "; move it away by hand",
                                ec.value());
    return Contents{{},
                    "statistics file " + shownPath_ + " was damaged (" + why + "); kept as " +
                        kit::EscapeForTerminal(aside) + ", starting a new one"};
}

StatsStore::Outcome StatsStore::record(const FinishedGame& game,
                                       const std::atomic<bool>* stop) const {
    if (!usable()) return noPlace();
    if (const pentova::Result<> made = DataFile::createDirectories(directory_); !made) {
        const pentova::Failure& f = made.error();
        return pentova::failure("cannot create statistics directory " + shownDirectory_ + ": " +
                                    f.reason + DataFile::adviceFor(f.error),
                                f.error);
    }
    LockHold hold;
    const pentova::Result<int> locked = lock(stop);
    if (!locked) return tl::unexpected(locked.error());
    hold.fd = *locked;
    Outcome r = read(true);
    if (!r) return r;
    if (const pentova::Result<> added = r->stats.add(game); !added)
        return pentova::failure("game not counted in " + shownPath_ + ": " + added.error().reason);
    const pentova::Result<> written = DataFile::replace(path_, r->stats.toText(), true);
    if (!written) {
        const pentova::Failure& f = written.error();
        return pentova::failure("cannot write statistics file " + shownPath_ + ": " + f.reason +
                                    DataFile::adviceFor(f.error),
                                f.error);
    }
    return r;
}
