#ifndef PENTOVA_TRAINER_RECORDSHELF_H
#define PENTOVA_TRAINER_RECORDSHELF_H

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GameRecord.h"

// The game records kept in the data directory, read on a thread of their
// own so that the window never waits for a file: the newest first, as many
// as a list can sensibly show. Records that cannot be read are counted.
class RecordShelf {
public:
    static constexpr size_t kMaxRecords = 200;

    struct Entry {
        std::string path;
        pentova::analysis::GameRecord record;
    };
    struct Shelf {
        std::vector<Entry> entries;  // newest first
        int unreadable = 0;
    };

    // `recordsDirectory` holds the records; `news` is called, on the
    // shelf's thread, when a reading is done.
    RecordShelf(std::string recordsDirectory, std::function<void()> news);
    ~RecordShelf();
    RecordShelf(const RecordShelf&) = delete;
    RecordShelf& operator=(const RecordShelf&) = delete;

    // Reads the records (again), in the background.
    void read();
    // The last reading done since the last take; false when there is none.
    bool take(Shelf& out);

private:
    void run();
    Shelf readAll() const;

    std::string directory_;
    std::function<void()> news_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool wanted_ = false;
    bool stopping_ = false;
    std::atomic<bool> stop_{false};
    bool ready_ = false;
    Shelf done_;
    std::thread thread_;  // last: started once the rest is set up
};

#endif
