#ifndef PENTOVA_TRAINER_TRAINERSTATS_H
#define PENTOVA_TRAINER_TRAINERSTATS_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One finished game as the trainer saw it.
struct FinishedGame {
    int score = 0;      // the grand total
    double loss = 0.0;  // expected points given away against the best play
    int decisions = 0;  // decisions the player made
};

// What the trainer keeps across runs: totals rather than every game, so the
// file stays small, and the last few scores.
class TrainerStats {
public:
    static constexpr int kLastKept = 10;
    static constexpr int kMaxScore = 375;

    void add(const FinishedGame& game);

    int64_t games() const { return games_; }
    int best() const { return best_; }
    double meanScore() const;
    // Expected points lost per decision, over every game.
    double meanDecisionLoss() const;
    // Expected points lost per game.
    double meanGameLoss() const;
    const std::vector<int>& lastScores() const { return last_; }  // oldest first

    std::string toText() const;
    // Anything that is not exactly what toText writes, or whose figures
    // cannot belong together, is refused with a reason.
    static std::optional<TrainerStats> fromText(std::string_view text, std::string& why);

    bool operator==(const TrainerStats&) const = default;

private:
    int64_t games_ = 0;
    int best_ = 0;
    int64_t total_ = 0;
    int64_t decisions_ = 0;
    double loss_ = 0.0;
    std::vector<int> last_;
};

#endif
