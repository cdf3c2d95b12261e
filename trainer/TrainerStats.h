#ifndef PENTOVA_TRAINER_TRAINERSTATS_H
#define PENTOVA_TRAINER_TRAINERSTATS_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameHistory.h"
#include "Result.h"
#include "scorerules.h"

// One finished game as the trainer saw it.
struct FinishedGame {
    FinishedGame() = default;
    FinishedGame(int score, double loss, int decisions, double start = -1, std::string date = {})
        : score(score), loss(loss), decisions(decisions), start(start), date(std::move(date)) {}

    int score = 0;           // the grand total
    double loss = 0.0;       // expected points given away against the best play
    int decisions = 0;       // decisions the player made
    double start = -1;       // expected final score at the game's start; below 0 when unknown
    std::string date;        // UTC, 2026-12-25T18:47:47Z; empty: now
    bool abandoned = false;  // left for a new game: in the history only
};

// What the trainer keeps across runs: totals, the last few scores, and the
// history of the latest games whose start expectation is known (for the
// progress chart), abandoned ones too, which count in no total. Files of
// version 1 had no history; they are read as games before it. The file format
// and the rule that keeps the history within the file's bound are in
// docs/analysis.md.
class TrainerStats {
public:
    static constexpr int kVersion = 3;  // 3: abandoned games in the history
    static constexpr int kLastKept = 10;
    static constexpr int kMaxScore = kMaxGrandTotal;
    // A file beyond this is refused as damaged.
    static constexpr size_t kMaxBytes = 16 * 1024 * 1024;
    // The history keeps the latest games; an older one leaves it and is
    // counted in the totals alone. Chosen so that any file written stays
    // well under kMaxBytes.
    static constexpr size_t kMaxHistory = 100'000;
    // Far beyond any player; every sum of games stays within int64.
    static constexpr int64_t kMaxGames = 1'000'000'000'000;

    // Counts a game; refused, with nothing changed, when the counts would
    // leave their range.
    pentova::Result<> add(const FinishedGame& game);

    int64_t games() const { return games_; }
    int best() const { return best_; }
    double meanScore() const;
    // Expected points lost per decision, over every game.
    double meanDecisionLoss() const;
    // Expected points lost per game.
    double meanGameLoss() const;
    const std::vector<int>& lastScores() const { return last_; }  // oldest first
    const pentova::analysis::GameHistory& history() const { return history_; }

    std::string toText() const;
    // Anything that is not exactly what toText writes, or whose figures
    // cannot belong together, is refused with a reason naming which.
    static pentova::Result<TrainerStats> fromText(std::string_view text);
    // The version its header names; 0 when it has none.
    static int versionOf(std::string_view text);

    bool operator==(const TrainerStats&) const = default;

private:
    // Whether the figures can belong together, else which cannot.
    pentova::Result<> fits() const;

    int64_t games_ = 0;
    int best_ = 0;
    int64_t total_ = 0;
    int64_t decisions_ = 0;
    double loss_ = 0.0;
    std::vector<int> last_;
    pentova::analysis::GameHistory history_;
};

#endif
