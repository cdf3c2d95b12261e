#ifndef PENTOVA_TRAINER_KEPTGAMES_H
#define PENTOVA_TRAINER_KEPTGAMES_H

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "GameKeeper.h"
#include "StatsStore.h"

// The games kept across runs as the controller sees them: each finished
// game handed to the keeper's thread, what came of it taken back on the
// window's thread, the statistics as last read, and the note the pages show.
class KeptGames {
public:
    // `statsLost` is called, on the keeper's thread, when a finished game
    // (its statistics or its record) could not be saved, and on this one for
    // a game kept nowhere; `news` when the keeper has something to take.
    KeptGames(std::optional<StatsStore> store, std::function<void()> statsLost,
              std::function<void()> news);

    // Reads the statistics, off this thread; without a usable directory
    // nothing is kept, said once.
    void load();
    void keep(const FinishedGame& game, const pentova::analysis::GameRecord& record);
    // Takes what the keeper did since; true when the statistics or the note changed.
    bool take();
    // A note of the trainer's own, said once on standard error too; true when it is new.
    bool say(const std::string& note);
    // Waits until every game given so far is kept.
    void flush();

    const TrainerStats& stats() const { return stats_; }
    const std::string& note() const { return note_; }
    // A game, its statistics or its record, could not be kept at some point
    // of this run.
    bool statsFailed() const { return statsFailed_; }

private:
    std::optional<StatsStore> store_;
    std::function<void()> statsLost_;
    TrainerStats stats_;
    std::string note_;
    bool statsFailed_ = false;
    std::mutex mutex_;
    std::vector<GameKeeper::Kept> kept_;  // written by the keeper, not yet taken
    // Last: stopped first, while what its thread reports to is still there.
    std::unique_ptr<GameKeeper> keeper_;
};

#endif
