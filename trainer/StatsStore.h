#ifndef PENTOVA_TRAINER_STATSSTORE_H
#define PENTOVA_TRAINER_STATSSTORE_H

#include <string>

#include "TrainerStats.h"

// The statistics file in the user's data directory. Every write goes to a
// unique temporary file that is flushed to disk and renamed over the old
// one, under a lock, after reading the file again: two trainers at once both
// add their games. A file that cannot be read is moved aside, never lost.
class StatsStore {
public:
    static constexpr const char* kFileName = "trainer-stats";
    static constexpr const char* kLockName = "trainer-stats.lock";

    // `directory` holds the file; created when first written.
    explicit StatsStore(std::string directory);

    // $XDG_DATA_HOME/pentova, else ~/.local/share/pentova; empty when
    // neither variable is set.
    static std::string defaultDirectory();

    struct Result {
        bool ok = false;
        TrainerStats stats;  // what the file holds now (empty when none)
        std::string error;   // one line when not ok
        std::string note;    // one line when a damaged file was set aside
    };

    // Reads the file; a missing file is an empty record.
    Result load() const;
    // Adds a game and writes the file.
    Result record(const FinishedGame& game) const;

    const std::string& path() const { return path_; }
    const std::string& directory() const { return directory_; }

private:
    // Reads under the held lock; a damaged file is renamed aside.
    Result readLocked() const;
    std::string writeLocked(const TrainerStats& stats) const;

    std::string directory_;
    std::string path_;
};

#endif
