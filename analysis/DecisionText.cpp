#include "DecisionText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "categorytable.h"
#include "scorerules.h"

namespace pentova::analysis {

namespace {

constexpr char kMinus[] = "\u2212";  // the minus sign, not a hyphen

std::string heldFaces(const Move& move, const Position& at) {
    std::string held;
    for (int d = 0; d < kDiceCount; ++d)
        if (move.hold[d]) held += " " + std::to_string(at.faces[d]);
    return held;
}

std::string dice(int n) { return std::to_string(n) + (n == 1 ? " die" : " dice"); }

int rolledCount(const Move& move) {
    return static_cast<int>(std::count(move.hold.begin(), move.hold.end(), false));
}

}  // namespace

const char* DecisionText::label(int category) {
    return category >= 0 && category < kCategoryCount ? category_table::at(category).label : "";
}

std::string DecisionText::turn(const Position& at) {
    if (at.game_over) return "Game over";
    const std::string prefix = "Turn " + std::to_string(at.turn()) + ": ";
    if (at.rolls == 0) return prefix + "before the first roll";
    return prefix + "roll " + std::to_string(at.rolls) + " of " + std::to_string(kRollsPerTurn);
}

std::string DecisionText::choice(const Move& move, const Position& at) {
    if (move.kind != Move::Kind::Score) return advice(move, at);
    return std::string(label(move.category)) + " (" +
           std::to_string(score_rules::points(at, move.category)) + ")";
}

std::string DecisionText::advice(const Move& move, const Position& at) {
    if (move.kind == Move::Kind::NewGame) return "New Game";
    if (move.kind == Move::Kind::Score) return "enter " + choice(move, at);
    if (rolledCount(move) == kDiceCount) return "roll all five dice";
    if (rolledCount(move) == 0) return "hold all five, roll";
    return "hold" + heldFaces(move, at) + ", roll " + dice(rolledCount(move));
}

std::string DecisionText::done(const Move& move, const Position& at) {
    if (move.kind == Move::Kind::NewGame) return "pressed New Game";
    if (move.kind == Move::Kind::Score)
        return std::string("entered ") + label(move.category) + " for " +
               std::to_string(score_rules::points(at, move.category));
    if (rolledCount(move) == kDiceCount) return "rolled all five dice";
    if (rolledCount(move) == 0) return "held all five, rolled";
    return "held" + heldFaces(move, at) + ", rolled " + dice(rolledCount(move));
}

std::string DecisionText::when(const Move& move, const Position& at) {
    const std::string turn = "turn " + std::to_string(at.turn());
    if (move.kind != Move::Kind::Roll) return turn;
    return turn + ", roll " + std::to_string(at.rolls + 1);
}

std::string DecisionText::what(const ReviewedDecision& d) {
    return when(d.chosen, d.before) + ": " + done(d.chosen, d.before);
}

std::string DecisionText::better(const ReviewedDecision& d) {
    return "best " + choice(d.best, d.before) + ": " + cost(d.cost);
}

std::string DecisionText::summary(const ReviewedDecision& d) {
    if (d.kind == ErrorClass::Best) return what(d) + ": best";
    return what(d) + "; " + better(d);
}

std::string DecisionText::cost(double value) {
    if (value < ErrorClass::kBestBelow) return "0.0";
    return kMinus + figure(value);
}

std::string DecisionText::costAndClass(double value) {
    const ErrorClass::Kind kind = ErrorClass::of(value);
    if (kind == ErrorClass::Best) return "the best move";
    return cost(value) + ", " + std::string(ErrorClass::name(kind));
}

std::string DecisionText::luck(double value) {
    const std::string text = figure(value);
    return value > 0 && text != "0.0" ? "+" + text : text;
}

std::string DecisionText::figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::fabs(value));
    return (value < 0 && std::string(text) != "0.0" ? kMinus : "") + std::string(text);
}

std::string DecisionText::count(int n, const char* thing) {
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

}  // namespace pentova::analysis
