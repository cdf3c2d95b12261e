#ifndef PENTOVA_TRAINER_GAMELEDGER_H
#define PENTOVA_TRAINER_GAMELEDGER_H

#include <cstdint>
#include <optional>
#include <vector>

#include "AdviceSource.h"
#include "TrainerStats.h"

// One game's decisions and what each cost against the best play, with the
// expected final score at the start of every turn. Results come back from
// the engine tagged with the ids handed out here; those of an earlier game
// are ignored.
class GameLedger {
public:
    struct Decision {
        int turn = 0;  // 1..13
        BoardState before;
        Action chosen;
        Action best;
        bool judged = false;
        bool choice = true;      // false: the move was forced (a fresh program's first roll)
        double loss = 0.0;       // expected final points given away
        double bestFinal = 0.0;  // expected final score of the best move
        Advice advice;           // of the state before, once judged
    };

    void newGame();
    // Ids to hand the engine.
    int64_t decided(const BoardState& before, const Action& chosen);
    int64_t turnStarted(const BoardState& state);
    // A judged result; false when it belongs to an earlier game.
    bool judged(int64_t id, const Advice& advice);
    void finished(int score);

    bool isOver() const { return score_.has_value(); }
    // Over and every decision judged: ready to count.
    bool isSettled() const;
    int score() const { return score_.value_or(0); }
    int turn() const { return turn_; }
    int64_t game() const { return game_; }  // counts the games begun
    double totalLoss() const;
    int judgedCount() const;
    // The decisions that had a choice; only they count.
    int decisionCount() const;
    // Whether a player in `state` has more than one move.
    static bool hasChoice(const BoardState& state);
    const std::vector<Decision>& decisions() const { return decisions_; }
    const Decision* lastJudged() const;
    // Expected final score at the start of each turn so far (turn 1 first),
    // and the final score once the game is over. Missing ones are negative.
    std::vector<double> series() const;
    FinishedGame summary() const;

private:
    static constexpr int kKindShift = 16;
    static constexpr int kGameShift = 20;
    static constexpr int64_t kIndexMask = (1 << kKindShift) - 1;
    enum Kind { kDecision = 0, kTurn = 1 };
    int64_t makeId(Kind kind, int index) const;

    int64_t game_ = 0;
    int turn_ = 1;
    std::vector<Decision> decisions_;
    std::vector<double> turnFinals_;
    std::optional<int> score_;
};

#endif
