#ifndef PENTOVA_TRAINER_STATSSTORE_H
#define PENTOVA_TRAINER_STATSSTORE_H

#include <atomic>
#include <chrono>
#include <string>

#include "HeldFd.h"
#include "TrainerStats.h"

// The statistics file in the user's data directory. Every write goes to a
// unique temporary file that is flushed to disk and renamed over the old
// one, under a lock, after reading the file again: two trainers at once both
// add their games. A file that cannot be read is moved aside, never lost.
// A symbolic link at the file's place stays; its target is read and replaced.
// Only a regular file of at most TrainerStats::kMaxBytes is read; nothing here blocks
// for long (no FIFO is opened for reading, a held lock is waited for up to
// the store's lock wait), yet it is meant for a thread other than a window's.
class StatsStore {
public:
    static constexpr const char* kFileName = "trainer-stats";
    static constexpr const char* kLockName = "trainer-stats.lock";
    static constexpr std::chrono::milliseconds kLockWait{5000};

    // `directory` holds the file; created when first written. Only an
    // absolute path is a usable one.
    explicit StatsStore(std::string directory, std::chrono::milliseconds lockWait = kLockWait);

    // $XDG_DATA_HOME/pentova, else ~/.local/share/pentova; empty when
    // neither variable holds an absolute path.
    static std::string defaultDirectory();

    bool usable() const;

    struct Contents {
        TrainerStats stats;  // what the file holds now (empty when none)
        std::string note;    // one line when a damaged file was set aside
    };
    using Outcome = pentova::Result<Contents>;

    // Reads the file; a missing file is an empty record. Temporary files a
    // killed run left are removed. `stop`, when set, ends a wait for the lock.
    Outcome load(const std::atomic<bool>* stop = nullptr) const;
    // Adds a game and writes the file.
    Outcome record(const FinishedGame& game, const std::atomic<bool>* stop = nullptr) const;

    const std::string& path() const { return path_; }
    const std::string& directory() const { return directory_; }

private:
    Outcome noPlace() const;
    // Reads the file, setting a damaged one aside: under the held lock when
    // `locked`, else only reads (and tells through `damaged`).
    Outcome read(bool locked, bool* damaged = nullptr) const;
    // The lock, held until the descriptor goes.
    pentova::Result<pentova::HeldFd> lock(const std::atomic<bool>* stop) const;

    std::string directory_;
    std::string path_;
    std::string shownDirectory_;  // as printed: escaped for a terminal
    std::string shownPath_;
    std::chrono::milliseconds lockWait_;
};

#endif
