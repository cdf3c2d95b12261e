#ifndef PENTOVA_ANALYSIS_GAMEHISTORY_H
#define PENTOVA_ANALYSIS_GAMEHISTORY_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameRating.h"

namespace pentova::analysis {

// One finished game in the history of a player's progress.
struct PlayedGame {
    std::string date;        // UTC, 2026-12-25T18:47:47Z
    int score = 0;           // the grand total
    double start = 0.0;      // expected final score at the game's start
    double loss = 0.0;       // expected points given away by the decisions
    int decisions = 0;       // decisions with a choice
    bool abandoned = false;  // left for a new game; its figures are those so far

    double luck() const { return score - start + loss; }
    GameRating::Level rating() const { return GameRating::of(loss); }
    bool operator==(const PlayedGame&) const = default;
};

// A point of the trend chart: a game and the means of the last few up to it.
struct TrendPoint {
    int game = 0;  // 1 for the first game of the history
    std::string date;
    int score = 0;
    double meanScore = 0.0;
    double meanLoss = 0.0;
    double meanLuck = 0.0;
};

// Every game played, oldest first, as lines of the statistics file. The
// means and the trend are of the finished games only.
class GameHistory {
public:
    static constexpr std::string_view kKey = "game";
    static constexpr int kTrendWindow = 10;
    static constexpr int kMaxDecisions = 13 * 4;  // four presses a turn at most
    // The longest line lineOf writes, its line feed included.
    static constexpr size_t kMaxLineBytes = 83;

    void add(PlayedGame game) { games_.push_back(std::move(game)); }
    // Drops the oldest games until `count` are left.
    void keepLatest(size_t count);
    const std::vector<PlayedGame>& games() const { return games_; }
    size_t size() const { return games_.size(); }
    bool empty() const { return games_.empty(); }
    double meanLuck() const;
    double meanLoss() const;
    int64_t finished() const;

    // Each finished game with the means over it and the `window` - 1
    // finished before it; `game` counts every game, abandoned ones too.
    std::vector<TrendPoint> trend(int window = kTrendWindow) const;

    // "game 2026-12-25T18:47:47Z 301 325.41 12.3 41", each double exactly,
    // and " abandoned" after an abandoned game's.
    static std::string lineOf(const PlayedGame& game);
    // The game of a line, or nullopt when it is not one toText wrote.
    static std::optional<PlayedGame> parse(std::string_view line);

    bool operator==(const GameHistory&) const = default;

private:
    std::vector<PlayedGame> games_;
};

}  // namespace pentova::analysis

#endif
