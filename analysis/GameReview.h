#ifndef PENTOVA_ANALYSIS_GAMEREVIEW_H
#define PENTOVA_ANALYSIS_GAMEREVIEW_H

#include <array>
#include <optional>
#include <vector>

#include "Advisor.h"
#include "ErrorClass.h"
#include "GameRating.h"
#include "GameRecord.h"

namespace pentova::analysis {

// One decision of a game with the engine's values: the position before,
// the move made and the best one, in expected final points.
struct ReviewedDecision {
    int step = 0;  // in GameRecord::steps()
    BoardState before;
    Move chosen;
    Move best;
    double chosenValue = 0.0;
    double bestValue = 0.0;
    double cost = 0.0;  // bestValue - chosenValue, never below 0
    ErrorClass::Kind kind = ErrorClass::Best;
    strategy::Advice advice;  // every option, best first: the alternatives
};

// A whole game judged by the exact engine. Luck and skill apart: the final
// score is the start expectation, less what the decisions gave away, plus
// what the dice gave (luck, which averages 0 over many games).
class GameReview {
public:
    // Asks `advisor` about every step; a record's positions are ones the
    // engine takes, else the reason it gave.
    static pentova::Result<GameReview> of(const GameRecord& record, strategy::Advisor& advisor);

    // The same piece by piece, for an engine on a thread of its own: ask
    // about each of questions(), answer() in any order, complete() when done.
    explicit GameReview(const GameRecord& record);
    // A step the record took after those already asked, with the positions
    // before and after it: a game reviewed as it is played.
    void add(const BoardState& before, const Move& move, const BoardState& after);
    // The position before each step of the record.
    const std::vector<BoardState>& questions() const { return questions_; }
    void answer(size_t step, const strategy::Advice& advice);
    bool complete() const { return answered_ == questions_.size(); }
    bool answered(size_t step) const {
        return step < answeredSteps_.size() && answeredSteps_[step];
    }

    // A move judged against the advice for the position it was made in;
    // nothing when the advice leaves no choice.
    static std::optional<ReviewedDecision> judge(const BoardState& before, const Move& chosen,
                                                 const strategy::Advice& advice);

    // Only the decisions that had a choice: a fresh program's first roll has
    // none. The figures below are those of the steps answered so far.
    const std::vector<ReviewedDecision>& decisions() const { return decisions_; }
    double startExpectation() const { return start_; }
    int finalScore() const { return final_; }
    double decisionLoss() const;
    double luck() const { return final_ - start_ + decisionLoss(); }
    GameRating::Level rating() const { return GameRating::of(decisionLoss()); }
    std::array<int, ErrorClass::kCount> classCounts() const;
    // The `count` costliest decisions that were not the best, costliest first.
    std::vector<ReviewedDecision> costliest(int count) const;
    // The expected final score at the start of each turn (13), then the final score.
    const std::vector<double>& series() const { return series_; }

private:
    std::vector<BoardState> questions_;
    std::vector<Move> moves_;
    std::vector<std::optional<ReviewedDecision>> judged_;  // by step
    std::vector<bool> answeredSteps_;
    size_t answered_ = 0;
    std::vector<ReviewedDecision> decisions_;  // in step order, once complete
    std::vector<double> series_;
    double start_ = 0.0;
    int final_ = 0;
};

}  // namespace pentova::analysis

#endif
