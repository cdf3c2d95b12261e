#ifndef PENTOVA_TRAINER_DRILLSTORE_H
#define PENTOVA_TRAINER_DRILLSTORE_H

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "DrillDeck.h"
#include "GameReview.h"
#include "HeldFd.h"
#include "Result.h"

// The drill's progress, a file beside the statistics with the same care:
// read only when a regular file of at most DrillDeck::kMaxBytes, written
// through a temporary file flushed and renamed over it, under a lock, after
// reading it again, so two trainers at once both keep their answers. A file
// at its place that is not a drill file of this version or older, or is
// damaged, is never written over: it is left as it is and named in the error.
// Nothing here blocks for long, yet it is meant for a thread other than a
// window's.
class DrillStore {
public:
    static constexpr const char* kFileName = "trainer-drill";
    static constexpr const char* kLockName = "trainer-drill.lock";
    static constexpr std::chrono::milliseconds kLockWait{5000};

    // `directory` is the statistics' (StatsStore::defaultDirectory()).
    explicit DrillStore(std::string directory, std::chrono::milliseconds lockWait = kLockWait);

    bool usable() const;

    struct Offer {
        pentova::analysis::BoardState at;
        double cost = 0.0;
    };
    // The positions of a reviewed game worth drilling: its mistakes and
    // blunders, costliest first.
    static std::vector<Offer> offersFrom(const pentova::analysis::GameReview& review);

    struct Answer {
        std::string key;  // DrillDeck::keyOf
        bool right = false;
    };
    // What the file holds now, or one line why it cannot be read or written.
    using Result = pentova::Result<DrillDeck>;

    // Reads the file; a missing one is an empty deck. `stop` ends a wait for the lock.
    Result load(const std::atomic<bool>* stop = nullptr) const;
    // Adds the positions not in the deck yet and counts the answers, in this
    // order, on the deck the file holds now, and writes it.
    Result record(const std::vector<Offer>& offers, const std::vector<Answer>& answers,
                  const std::atomic<bool>* stop = nullptr) const;

    const std::string& path() const { return path_; }

private:
    Result read() const;
    // The lock, held until the descriptor goes.
    pentova::Result<pentova::HeldFd> lock(const std::atomic<bool>* stop) const;

    std::string directory_;
    std::string path_;
    std::chrono::milliseconds lockWait_;
};

#endif
