#include "AdviceText.h"

#include <bit>
#include <cstdio>

#include "categorytable.h"
#include "scorerules.h"

namespace {

constexpr int kAllHeld = kHoldMasks - 1;

}  // namespace

const char* AdviceText::label(int category) {
    return category >= 0 && category < kCategoryCount ? category_table::at(category).label : "";
}

std::string AdviceText::turn(const BoardState& state) {
    if (state.game_over) return "Game over";
    const int turn = state.used_count() + 1;
    const std::string prefix = "Turn " + std::to_string(turn) + ": ";
    if (state.rolls == 0) return prefix + "before the first roll";
    return prefix + "roll " + std::to_string(state.rolls) + " of " + std::to_string(kRollsPerTurn);
}

std::string AdviceText::move(const Action& move, const BoardState& state) {
    switch (move.kind) {
        case Action::Kind::Score: {
            const int points = score_rules::score(move.category, score_rules::tally(state.faces));
            return std::string("enter ") + label(move.category) + " (" + std::to_string(points) +
                   ")";
        }
        case Action::Kind::Roll: {
            const int heldMask = maskOf(move.hold);
            if (heldMask == 0) return "roll all five";
            if (heldMask == kAllHeld) return "hold all five and roll";
            std::string held;
            for (int d = 0; d < kDiceCount; ++d)
                if (heldMask & (1 << d)) held += " " + std::to_string(state.faces[d]);
            const int rolled = kDiceCount - std::popcount(static_cast<unsigned>(heldMask));
            return "hold" + held + ", roll " + std::to_string(rolled);
        }
        case Action::Kind::NewGame:
            return "New Game";
    }
    return "";
}

std::string AdviceText::figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string AdviceText::loss(double value) {
    if (value < 0.05) return "0.0";
    return "-" + figure(value);
}
