#ifndef PENTOVA_TRAINER_GAMEKEEPER_H
#define PENTOVA_TRAINER_GAMEKEEPER_H

#include <QuitHold.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "GameRecord.h"
#include "RecordStore.h"
#include "StatsStore.h"

// Keeps finished games on a thread of its own, so the window never waits
// for a file or another trainer's lock: each game's record is written, then
// the game is added to the statistics, in the order the games were given.
// From a game's arrival until it is kept, a second quit signal waits for it
// (QuitHold). The first load also removes what a killed run left.
class GameKeeper {
public:
    struct Kept {
        bool loaded = false;  // a load's: `stats` is what the file holds, no game
        // Unset where that part is not kept (no store, no record given).
        std::optional<StatsStore::Outcome> stats;
        std::optional<pentova::Result<std::string>> record;  // where it went

        // A game of which a part could not be kept.
        bool lost() const;
        // What to tell the user, one line each: failures and notes.
        std::vector<std::string> lines() const;
    };

    // `done` is called on the keeper's thread after each game. Either store
    // may be missing: that part is not kept.
    GameKeeper(std::optional<StatsStore> stats,
               std::optional<pentova::analysis::RecordStore> records,
               std::function<void(const Kept&)> done);
    // Keeps every game already given, then stops; a lock held elsewhere
    // is no longer waited for then.
    ~GameKeeper();
    GameKeeper(const GameKeeper&) = delete;
    GameKeeper& operator=(const GameKeeper&) = delete;

    void keep(const FinishedGame& game, std::optional<pentova::analysis::GameRecord> record);
    // Reads the statistics, in turn with the games.
    void load();
    // Waits until every game given so far is kept.
    void flush();

private:
    struct Job {
        FinishedGame game;
        std::optional<pentova::analysis::GameRecord> record;
        bool load = false;
    };
    void run();
    Kept keepOne(const Job& job) const;

    std::optional<StatsStore> stats_;
    std::optional<pentova::analysis::RecordStore> records_;
    std::function<void(const Kept&)> done_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::atomic<bool> stop_{false};      // ends the stores' waits for a lock
    std::optional<kit::QuitHold> hold_;  // while a game is not yet kept
    std::thread thread_;                 // last: started once the rest is set up
};

#endif
