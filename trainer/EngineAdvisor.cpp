#include "EngineAdvisor.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "ScoreTable.h"
#include "scorerules.h"

namespace strategy = pentova::strategy;

namespace {

constexpr std::chrono::milliseconds kRecheck{20};

strategy::Advisor::Options OptionsFor(std::optional<std::string> cachePath, int threads) {
    strategy::Advisor::Options o;
    o.rules = strategy::Rules::Carry;
    o.cachePath = std::move(cachePath);
    o.threads = threads;
    return o;
}

int MaskOf(const std::array<bool, kDiceCount>& hold) {
    int mask = 0;
    for (int d = 0; d < kDiceCount; ++d)
        if (hold[d]) mask |= 1 << d;
    return mask;
}

// Holds that keep the same faces are the same choice: a key per multiset.
int KeyOf(const std::array<int, kDiceCount>& faces, int mask) {
    int counts[strategy::kFaces] = {};
    for (int d = 0; d < kDiceCount; ++d)
        if (mask & (1 << d)) ++counts[faces[d] - 1];
    int key = 0;
    for (int f = 0; f < strategy::kFaces; ++f) key = key * (kDiceCount + 1) + counts[f];
    return key;
}

}  // namespace

EngineAdvisor::EngineAdvisor(std::optional<std::string> cachePath, int threads)
    : options_(OptionsFor(std::move(cachePath), threads)) {}

std::string EngineAdvisor::prepare(const std::function<void(double)>& progress) {
    advisor_ = std::make_unique<strategy::Advisor>(options_);
    advisor_->start([this, progress](double share) {
        if (progress) progress(share);
        std::lock_guard<std::mutex> lock(mutex_);
        changed_.notify_all();
    });
    {
        // Not the engine's wait(): a window closed meanwhile must not wait
        // for the tables.
        std::unique_lock<std::mutex> lock(mutex_);
        // The last progress call may come just before the engine counts as
        // ready, so look again now and then.
        while (!changed_.wait_for(lock, kRecheck,
                                  [this] { return cancelled_ || advisor_->ready(); })) {
        }
        if (cancelled_) return "stopped";
    }
    for (const std::string& note : advisor_->notes())
        std::fprintf(stderr, "pentova-trainer: %s\n", note.c_str());
    return {};
}

void EngineAdvisor::cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
}

PanelAdvice EngineAdvisor::translate(const strategy::Advice& advice, const BoardState& state) {
    PanelAdvice a;
    a.enterFinal.fill(PanelAdvice::kNone);
    a.rollFinal.fill(PanelAdvice::kNone);
    const face_counts counts = score_rules::tally(state.faces);
    for (int c = 0; c < kCategoryCount; ++c) a.points[c] = score_rules::score(c, counts);
    for (const strategy::CategoryOption& o : advice.categories) {
        a.enterFinal[o.category] = o.expected;
        a.points[o.category] = o.points;
    }
    for (const strategy::HoldOption& o : advice.holds) {
        const int key = KeyOf(state.faces, MaskOf(o.hold));
        for (int m = 0; m < kHoldMasks; ++m)
            if (KeyOf(state.faces, m) == key) a.rollFinal[m] = o.expected;
    }
    switch (advice.best.kind) {
        case strategy::Action::Kind::Roll:
            a.best = Move{Move::Kind::Roll, MaskOf(advice.best.hold), -1};
            break;
        case strategy::Action::Kind::Score:
            a.best = Move{Move::Kind::Enter, 0, advice.best.category};
            break;
        case strategy::Action::Kind::NewGame:
            a.best = Move{Move::Kind::NewGame, 0, -1};
            break;
    }
    a.bestFinal = advice.best.expected;
    a.expected = advice.expected;
    a.newGame = advice.newGame;
    a.valid = true;
    return a;
}

PanelAdvice EngineAdvisor::advise(const BoardState& state) {
    try {
        return translate(advisor_->advise(state), state);
    } catch (const std::invalid_argument&) {
        return PanelAdvice{};  // a state the board cannot show; nothing to advise
    }
}
