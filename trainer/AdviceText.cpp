#include "AdviceText.h"

#include <algorithm>
#include <cstdio>

#include "categorytable.h"
#include "scorerules.h"

namespace {

constexpr char kMinus[] = "\u2212";  // the minus sign, not a hyphen
constexpr double kNoCost = 0.05;     // shows as 0.0 at one decimal

std::string diceText(int n) { return std::to_string(n) + (n == 1 ? " die" : " dice"); }

std::string entry(int category, const BoardState& state) {
    const int points = score_rules::score(category, score_rules::tally(state.faces));
    return std::string(AdviceText::label(category)) + " (" + std::to_string(points) + ")";
}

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
    if (move.kind == Action::Kind::Score) return "enter " + entry(move.category, state);
    return choice(move, state);
}

std::string AdviceText::choice(const Action& move, const BoardState& state) {
    switch (move.kind) {
        case Action::Kind::Score:
            return entry(move.category, state);
        case Action::Kind::Roll: {
            const int rolled =
                static_cast<int>(std::count(move.hold.begin(), move.hold.end(), false));
            if (rolled == kDiceCount) return "roll all five dice";
            if (rolled == 0) return "hold all five, roll";
            std::string held;
            for (int d = 0; d < kDiceCount; ++d)
                if (move.hold[d]) held += " " + std::to_string(state.faces[d]);
            return "hold" + held + ", roll " + diceText(rolled);
        }
        case Action::Kind::NewGame:
            return "New Game";
    }
    return "";
}

std::string AdviceText::done(const Action& move, const BoardState& before) {
    if (move.kind == Action::Kind::Score) {
        const int points = score_rules::score(move.category, score_rules::tally(before.faces));
        return std::string("entered ") + label(move.category) + " for " + std::to_string(points);
    }
    if (move.kind == Action::Kind::NewGame) return "pressed New Game";
    const int rolled = static_cast<int>(std::count(move.hold.begin(), move.hold.end(), false));
    if (rolled == kDiceCount) return "rolled all five dice";
    if (rolled == 0) return "held all five, rolled";
    std::string held;
    for (int d = 0; d < kDiceCount; ++d)
        if (move.hold[d]) held += " " + std::to_string(before.faces[d]);
    return "held" + held + ", rolled " + diceText(rolled);
}

std::string AdviceText::when(const Action& move, const BoardState& before) {
    const std::string turn = "turn " + std::to_string(before.used_count() + 1);
    if (move.kind != Action::Kind::Roll) return turn;
    return turn + ", roll " + std::to_string(before.rolls + 1);
}

std::string AdviceText::figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string AdviceText::loss(double value) {
    if (value < kNoCost) return "0.0";
    return kMinus + figure(value);
}

std::string AdviceText::count(int n, const char* thing) {
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}
