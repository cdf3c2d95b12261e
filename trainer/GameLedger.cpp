/*
 * Follows one game through ids: decided() and turnStarted() make an open entry and return its id,
 * and judged() uses that id to file the advice that comes back later. newGame() raises the game
 * number, so ids given out earlier no longer match.
 */
#include "GameLedger.h"

#include <algorithm>

void GameLedger::newGame() {
    ++game_;
    turn_ = 1;
    decisions_.clear();
    turnFinals_.clear();
    score_.reset();
}

int64_t GameLedger::makeId(Kind kind, int index) const {
    // Game 2, kind kTurn and index 3 give (2 << 20) | (1 << 16) | 3 = 2162691. The index must stay
    // below 65536 to keep out of the kind's bits.
    return (game_ << kGameShift) | (static_cast<int64_t>(kind) << kKindShift) | index;
}

int64_t GameLedger::decided(const BoardState& before, const Action& chosen) {
    Decision d;
    d.turn = turn_;
    d.before = before;
    d.chosen = chosen;
    d.choice = hasChoice(before);
    decisions_.push_back(d);
    if (chosen.kind == Action::Kind::Score) ++turn_;
    return makeId(kDecision, static_cast<int>(decisions_.size()) - 1);
}

int64_t GameLedger::turnStarted(const BoardState& state) {
    const int index = state.used_count();
    // -1 marks a turn start not judged yet. The index is the number of used categories, so a
    // repeated call in the same turn gives the same id and keeps the value.
    if (static_cast<int>(turnFinals_.size()) <= index) turnFinals_.resize(index + 1, -1.0);
    return makeId(kTurn, index);
}

bool GameLedger::judged(int64_t id, const Advice& advice) {
    if ((id >> kGameShift) != game_) return false;
    const int kind = static_cast<int>((id >> kKindShift) & 0xF);
    const size_t index = static_cast<size_t>(id & kIndexMask);
    if (kind == kTurn) {
        if (index < turnFinals_.size()) turnFinals_[index] = advice.best.expected;
        return true;
    }
    if (index >= decisions_.size()) return false;
    Decision& d = decisions_[index];
    d.judged = true;
    d.best = advice.best;
    d.bestFinal = advice.best.expected;
    d.advice = advice;
    const double chosen = advice.valueOf(d.chosen, d.before.faces);
    // A negative value for the chosen move counts as no loss. With 210.5 for the best and 208.0
    // for the chosen move the loss is 2.5.
    d.loss = chosen < 0 ? 0.0 : std::max(0.0, d.bestFinal - chosen);
    return true;
}

void GameLedger::finished(int score) { score_ = score; }

bool GameLedger::isSettled() const {
    // Compares with all decisions, not decisionCount(): forced ones must be judged too.
    return isOver() && judgedCount() == static_cast<int>(decisions_.size());
}

double GameLedger::totalLoss() const {
    double sum = 0.0;
    for (const Decision& d : decisions_) sum += d.loss;
    return sum;
}

int GameLedger::judgedCount() const {
    return static_cast<int>(std::count_if(decisions_.begin(), decisions_.end(),
                                          [](const Decision& d) { return d.judged; }));
}

int GameLedger::decisionCount() const {
    return static_cast<int>(std::count_if(decisions_.begin(), decisions_.end(),
                                          [](const Decision& d) { return d.choice; }));
}

bool GameLedger::hasChoice(const BoardState& state) {
    if (!state.facesVisible) return false;  // the start hint: only Roll can be pressed
    const bool lastRoll = state.rolls >= kRollsPerTurn;
    // After the last roll with one category open, entering it is the only move.
    return !(lastRoll && state.used_count() == kCategoryCount - 1);
}

const GameLedger::Decision* GameLedger::lastJudged() const {
    for (auto it = decisions_.rbegin(); it != decisions_.rend(); ++it)
        if (it->judged && it->choice) return &*it;
    return nullptr;
}

std::vector<double> GameLedger::series() const {
    std::vector<double> out = turnFinals_;
    if (score_) {
        // Pads missing turns so that the score lands at index kCategoryCount.
        out.resize(kCategoryCount, -1.0);
        out.push_back(*score_);
    }
    return out;
}

FinishedGame GameLedger::summary() const {
    return FinishedGame{score(), totalLoss(), decisionCount()};
}
