#ifndef PENTOVA_TRAINER_TRAINERAPPLICATION_H
#define PENTOVA_TRAINER_TRAINERAPPLICATION_H

#include <Application.h>
#include <Messenger.h>

#include <chrono>
#include <memory>
#include <optional>

#include "AdviceSource.h"
#include "DesktopShortcuts.h"
#include "GameRecord.h"
#include "StatsStore.h"

class TrainerWindow;

constexpr char kTrainerSignature[] = "application/x-vnd.tarvish-pentova-trainer";

// What a run uses; the defaults are the real program's.
struct TrainerSetup {
    std::unique_ptr<AdviceSource> advisor;      // null: the strategy table, from its cache file
    std::optional<std::string> statsDirectory;  // unset: the user's data directory
    bool keepStats = true;
    std::chrono::milliseconds statsLockWait = StatsStore::kLockWait;  // for another's lock
    std::optional<pentova::analysis::GameRecord> review;              // a game record to go through
};

// The trainer's application: one window with the board and the coach.
class TrainerApplication : public BApplication {
public:
    explicit TrainerApplication(TrainerSetup setup = {});
    ~TrainerApplication() override;

    // As in the game: the first reference goes on to the board.
    void RefsReceived(BMessage* message) override;

    TrainerWindow* window;  // destroyed by the kit when it closes
    // Some statistics could not be saved; the exit status says so.
    bool statsFailed() const;

private:
    BMessenger board_;                          // where file references go
    pentova::shell::DesktopShortcuts desktop_;  // its keys, help and about
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

#endif
