#include "TrainerApplication.h"

#include <Entry.h>
#include <Message.h>
#include <Window.h>

#include <atomic>

#include "EngineAdvisor.h"
#include "TrainerBoard.h"
#include "TrainerCoach.h"
#include "TrainerWindow.h"
#include "Translate.h"

namespace {
constexpr uint32 kDataMessage = 0x44415441;  // 'DATA', as the game forwards it

pentova::shell::AboutFacts aboutFacts(const TrainerSetup& setup) {
    std::string places;
    if (setup.keepStats) {
        const std::string stats = setup.statsDirectory.value_or(StatsStore::defaultDirectory());
        places = pentova::format(pentova::tr("Statistics and game records: %s"),
                                 stats.empty() ? pentova::tr("none kept") : stats.c_str()) +
                 "\n";
    }
    const std::string cache =
        pentova::strategy::Advisor::defaultCachePath(pentova::strategy::Rules::Carry);
    places += pentova::format(pentova::tr("The coach's table: %s"),
                              cache.empty() ? pentova::tr("not kept") : cache.c_str());
    return {pentova::tr("Pentova Trainer"),
            pentova::tr("The game's board with an exact coach beside it."), places};
}
}  // namespace

// What outlives the window: whether statistics were lost.
struct TrainerApplication::Shared {
    std::atomic<bool> statsFailed{false};
};

TrainerApplication::TrainerApplication(TrainerSetup setup)
    : BApplication(kTrainerSignature),
      desktop_(aboutFacts(setup)),
      shared_(std::make_shared<Shared>()) {
    std::unique_ptr<AdviceSource> advisor = std::move(setup.advisor);
    if (!advisor) advisor = std::make_unique<EngineAdvisor>();
    std::optional<StatsStore> store;
    if (setup.keepStats)
        store.emplace(setup.statsDirectory.value_or(StatsStore::defaultDirectory()),
                      setup.statsLockWait);
    std::shared_ptr<Shared> shared = shared_;
    auto coach = std::make_unique<TrainerCoach>(
        std::move(advisor), std::move(store), [shared] { shared->statsFailed = true; },
        std::move(setup.review));
    window = new TrainerWindow(TrainerWindow::defaultFrame(), std::move(coach));
    board_ = BMessenger(window->board);
    desktop_.install(window, window->board, ID_NEW);
    window->Show();
}

TrainerApplication::~TrainerApplication() {}

bool TrainerApplication::statsFailed() const { return shared_->statsFailed; }

void TrainerApplication::RefsReceived(BMessage* message) {
    entry_ref ref;
    // Only the first reference is looked up; a message without one is ignored.
    if (message->FindRef("refs", &ref) != B_OK) return;
    BMessage data(kDataMessage);
    data.AddRef("refs", &ref);
    data.PrintToStream();
    board_.SendMessage(&data);  // fails once the window is gone
}
