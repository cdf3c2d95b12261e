#include "DecisionText.h"

#include <bit>
#include <cmath>
#include <cstdio>

#include "categorytable.h"

namespace pentova::analysis {

namespace {

constexpr char kMinus[] = "\u2212";  // the minus sign, not a hyphen
constexpr int kAllHeld = (1 << kDiceCount) - 1;

std::string HeldFaces(const Move& move, const Position& at) {
    std::string held;
    for (int d = 0; d < kDiceCount; ++d)
        if (move.heldMask & (1 << d)) held += " " + std::to_string(at.faces[d]);
    return held;
}

std::string Dice(int n) { return std::to_string(n) + (n == 1 ? " die" : " dice"); }

int Rolled(const Move& move) {
    return kDiceCount - std::popcount(static_cast<unsigned>(move.heldMask));
}

}  // namespace

std::string DecisionText::advice(const Move& move, const Position& at) {
    if (move.kind == Move::Kind::Enter)
        return std::string("enter ") + category_table::at(move.category).label + " (" +
               std::to_string(at.scoreOf(move.category)) + ")";
    if (move.heldMask == 0) return "roll all five dice";
    if (move.heldMask == kAllHeld) return "hold all five, roll";
    return "hold" + HeldFaces(move, at) + ", roll " + Dice(Rolled(move));
}

std::string DecisionText::done(const Move& move, const Position& at) {
    if (move.kind == Move::Kind::Enter)
        return std::string("entered ") + category_table::at(move.category).label + " for " +
               std::to_string(at.scoreOf(move.category));
    if (move.heldMask == 0) return "rolled all five dice";
    if (move.heldMask == kAllHeld) return "held all five, rolled";
    return "held" + HeldFaces(move, at) + ", rolled " + Dice(Rolled(move));
}

std::string DecisionText::when(const Move& move, const Position& at) {
    const std::string turn = "turn " + std::to_string(at.turn());
    if (move.kind == Move::Kind::Enter) return turn;
    return turn + ", roll " + std::to_string(at.rolls + 1);
}

std::string DecisionText::summary(const ReviewedDecision& d) {
    const std::string s = when(d.chosen, d.before) + ": " + done(d.chosen, d.before);
    if (d.kind == ErrorClass::Best) return s + ": best";
    const std::string best = d.best.kind == Move::Kind::Enter
                                 ? std::string(category_table::at(d.best.category).label) + " (" +
                                       std::to_string(d.before.scoreOf(d.best.category)) + ")"
                                 : advice(d.best, d.before);
    return s + "; best " + best + ": " + cost(d.cost);
}

std::string DecisionText::cost(double value) {
    if (value < ErrorClass::kBestBelow) return "0.0";
    return kMinus + figure(value);
}

std::string DecisionText::figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::fabs(value));
    return (value < 0 && std::string(text) != "0.0" ? kMinus : "") + std::string(text);
}

}  // namespace pentova::analysis
