#ifndef PENTOVA_TRAINER_GAMESTORY_H
#define PENTOVA_TRAINER_GAMESTORY_H

#include <cstdint>
#include <optional>
#include <string>

#include "AdviceSource.h"
#include "GameRecord.h"
#include "GameReview.h"
#include "TrainerStats.h"

// The one history of the game being played: its record, step by step as
// the board reports each decision, and the review of that record, judged
// as the engine's answers come back. The summary, the chart, the review,
// the statistics and the record on disk all read it. The last finished
// game stays for its review after a new one begins.
class GameStory {
public:
    using Record = pentova::analysis::GameRecord;
    using Review = pentova::analysis::GameReview;
    using Decision = pentova::analysis::ReviewedDecision;

    GameStory();

    // A new game from `start`, dated now.
    void begin(const BoardState& start);
    // A position for the engine to judge, under an id of this game.
    struct Question {
        int64_t id = 0;
        BoardState position;
    };
    // A decision the board reported, from `before` to `now`: the record's
    // position before it, to be judged; none when the record refused the
    // step (refusal() then says so, and the game is no longer followed).
    std::optional<Question> decided(const BoardState& before, const Action& move,
                                    const BoardState& now);
    // The engine's advice for a position judged; false when it is of an
    // earlier game.
    bool judged(int64_t id, const Advice& advice);

    const Record& record() const { return record_; }
    const Review& review() const { return review_; }
    // A number for each game begun, for telling a review's game apart.
    int64_t game() const { return game_; }
    bool over() const { return record_.finished(); }
    // Over and every step judged.
    bool settled() const { return over() && review_.complete(); }
    // Why the record stopped following the board, or empty.
    const std::string& refusal() const { return refusal_; }
    // The last decision judged, when it had a choice; whether the last
    // step is still being judged.
    const Decision* lastJudged() const;
    bool judging() const;
    // The game as the statistics count it: settled, or abandoned with the
    // figures judged so far (its start unknown when not judged yet).
    FinishedGame finished() const;
    // The record to keep: abandoned when the game is not over.
    Record kept() const;
    // Worth keeping when left: begun and neither over nor refused.
    bool leftUnfinished() const { return !over() && !record_.steps().empty() && refusal_.empty(); }

    // The last game settled before this one, and its game number.
    const std::optional<Review>& previous() const { return previous_; }
    int64_t previousGame() const { return previousGame_; }

private:
    static constexpr int kGameShift = 20;
    static constexpr int64_t kStepMask = (int64_t{1} << kGameShift) - 1;

    int64_t game_ = 0;
    Record record_;
    Review review_;
    std::string refusal_;
    std::optional<Review> previous_;
    int64_t previousGame_ = -1;
};

#endif
