#ifndef PENTOVA_ANALYSIS_LOSSBREAKDOWN_H
#define PENTOVA_ANALYSIS_LOSSBREAKDOWN_H

#include <array>
#include <string_view>

#include "GameReview.h"

namespace pentova::analysis {

// Where the reviewed games gave points away: by the category each turn
// ended in (a turn's holds count for the category it entered), and by the
// phase of the game the turn lies in. The rolls after a game's last entry
// count as a phase of their own.
class LossBreakdown {
public:
    enum Phase { Opening, Middle, Closing, AfterTheGame };
    static constexpr int kPhases = AfterTheGame + 1;
    static constexpr int kLastOpeningTurn = 4;
    static constexpr int kLastMiddleTurn = 9;

    void add(const GameReview& review);
    // Another breakdown's games, as if each had been added here.
    void add(const LossBreakdown& other);

    int games() const { return games_; }
    // Total expected points lost, over every game added.
    double byCategory(int category) const { return byCategory_[category]; }
    double byPhase(Phase phase) const { return byPhase_[phase]; }
    double total() const;

    static Phase phaseOf(int turn);
    // "opening (turns 1-4)", "middle (5-9)", "closing (10-13)", "after the game".
    static std::string_view name(Phase phase);

private:
    int games_ = 0;
    std::array<double, kCategoryCount> byCategory_{};
    std::array<double, kPhases> byPhase_{};
};

}  // namespace pentova::analysis

#endif
