#ifndef PENTOVA_TRAINER_DRILLSESSION_H
#define PENTOVA_TRAINER_DRILLSESSION_H

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "AdviceSource.h"
#include "DrillPage.h"
#include "DrillQuiz.h"
#include "DrillStore.h"

// The drill as the controller sees it: the deck read and written on a
// thread of its own (never the window's), the sitting, and what the page
// shows. The reasons come from the engine with each answer.
class DrillSession {
public:
    // `news` is called on the drill's thread when the file's work is done.
    DrillSession(std::optional<DrillStore> store, std::function<void()> news);
    ~DrillSession();
    DrillSession(const DrillSession&) = delete;
    DrillSession& operator=(const DrillSession&) = delete;

    // Reads the deck for a new sitting.
    void open();
    // Adds a finished game's positions to the file's deck.
    void offer(std::vector<DrillStore::Offer> offers);
    // Takes what the drill's thread did; true when the page changed.
    bool take();

    // The position asked, once the deck is read and while it is not answered for good.
    const std::optional<pentova::analysis::BoardState>& question() const;
    // Counts up on every new question or retry: the board shows it afresh.
    int asked() const { return shownCount_; }
    bool answered() const { return verdict_.has_value(); }
    void answer(const Action& move, const Advice& advice, const std::string& reason);
    void again();  // the same position once more, not counted
    void next();

    DrillFacts facts() const;

    // Kept games to take positions from, each judged by the engine first:
    // the positions to ask it about, under ids of the drill's own. Only
    // records not taken yet in this run, the newest first, kSeedRecords at most.
    struct Question {
        int64_t id = 0;
        BoardState position;
    };
    static constexpr size_t kSeedRecords = 5;
    std::vector<Question> seed(const std::vector<pentova::analysis::GameRecord>& newestFirst);
    // Whether an engine's id is one of seed()'s: below every id a game's story hands out.
    static bool seeds(int64_t id) { return id > 0 && id < kSeedIdEnd; }
    // A judged position; a record judged in full gives its errors to the deck.
    void seedAnswer(int64_t id, const Advice& advice);

private:
    static constexpr int64_t kSeedIdEnd = int64_t{1} << 20;  // GameStory's first game's first id

    void post(std::function<void()> work);
    void run();

    std::optional<DrillStore> store_;
    std::function<void()> news_;
    std::optional<DrillQuiz> quiz_;
    bool loading_ = false;
    std::string note_;
    std::optional<DrillQuiz::Verdict> verdict_;
    Action chosen_;
    std::string reason_;
    int shownCount_ = 0;
    struct Seeding {
        pentova::analysis::GameReview review;
        int64_t firstId = 0;
        bool given = false;
    };
    std::vector<Seeding> seeding_;
    std::vector<std::string> seeded_;  // the records taken, by their dates
    int64_t nextSeedId_ = 1;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> work_;
    std::optional<DrillStore::Result> loaded_;  // from the thread, not yet taken
    std::string failed_;                        // a write's error, not yet taken
    bool stopping_ = false;
    std::thread thread_;  // last: joined first
};

#endif
