#ifndef PENTOVA_ANALYSIS_TURNOUTLOOK_H
#define PENTOVA_ANALYSIS_TURNOUTLOOK_H

#include <array>
#include <functional>
#include <unordered_map>

#include "Replay.h"

namespace pentova::analysis {

// Where a turn ends after a given hold when it is played on as the engine
// advises: the chances of what the last faces make and of what is entered.
// A value of kNotAsked marks a figure that does not apply in the position.
struct Outlook {
    static constexpr double kNotAsked = -1.0;
    double expected = 0.0;  // the hold's expected final score, as the engine gives it
    // Average over the turn's ends of the engine's value there; equals
    // `expected` when the play followed is the engine's own.
    double endExpected = 0.0;
    double points = 0.0;  // expected points entered by this turn (bonus included)
    // By category: the chance that the last faces score in it (open lower
    // categories but Chance), and the chance that the turn enters it.
    std::array<double, kCategoryCount> made{};
    std::array<double, kCategoryCount> entered{};
    // The chance that after this turn's entry the upper bonus is earned or
    // still within reach; kNotAsked once it is earned or out of reach now.
    double bonusInReach = kNotAsked;
};

// Follows holds through the rest of a turn, asking the engine at every roll
// that can show; the answers are kept, so several holds of one position
// cost little more than one.
class TurnOutlook {
public:
    // The engine's advice for a position (on the thread that owns the engine).
    using AdviceFor = std::function<strategy::Advice(const BoardState&)>;

    TurnOutlook(AdviceFor advise, const BoardState& at);

    // The outlook of rolling with `held` held from the position. After the
    // game's last entry the rolls set the next game's faces: only the
    // expected figures apply then.
    Outlook of(const Held& held, double expected);

    // Whether the upper bonus is earned or can still be reached with `upper`
    // points and the upper categories `open` (bit c for category c).
    static bool bonusReachable(int upper, int open);
    // The upper categories still open in the position, bit c for category c.
    static int openUpper(const BoardState& at);

private:
    struct Best {
        bool stops = false;  // enters a category, or (after the game) presses New Game
        int category = -1;
        face_counts keep{};
        double expected = 0.0;
    };
    const Best& bestAt(const face_counts& counts, int rolls);

    AdviceFor advise_;
    BoardState at_;
    std::array<std::unordered_map<int, Best>, kRollsPerTurn + 1> asked_;
};

}  // namespace pentova::analysis

#endif
