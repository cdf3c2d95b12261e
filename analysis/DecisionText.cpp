#include "DecisionText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Translate.h"
#include "categorytable.h"
#include "scorerules.h"

namespace pentova::analysis {

namespace {

using pentova::format;
using pentova::tr;
using pentova::trc;
using pentova::trn;

constexpr char kMinus[] = "\u2212";  // the minus sign, not a hyphen

// "4 3 2".
std::string heldFaces(const Move& move, const Position& at) {
    std::string held;
    for (int d = 0; d < kDiceCount; ++d)
        if (move.hold[d]) held += (held.empty() ? "" : " ") + std::to_string(at.faces[d]);
    return held;
}

int rolledCount(const Move& move) {
    return static_cast<int>(std::count(move.hold.begin(), move.hold.end(), false));
}

std::string entryOf(int category, const Position& at) {
    // TRANSLATORS: a category and the points it would give: "Full House (25)".
    return format(tr("%1$s (%2$d)"), trc("category", category_table::at(category).label),
                  score_rules::points(at, category));
}

}  // namespace

std::string DecisionText::advice(const Move& move, const Position& at) {
    if (move.kind == Move::Kind::NewGame) return tr("New Game");
    if (move.kind == Move::Kind::Score)
        return format(tr("enter %s"), entryOf(move.category, at).c_str());
    const int rolled = rolledCount(move);
    if (rolled == kDiceCount) return tr("roll all five dice");
    if (rolled == 0) return tr("hold all five, roll");
    // TRANSLATORS: advice; %1$s are the faces to keep ("4 3 2").
    return format(trn("hold %1$s, roll %2$d die", "hold %1$s, roll %2$d dice", rolled),
                  heldFaces(move, at).c_str(), rolled);
}

std::string DecisionText::done(const Move& move, const Position& at) {
    if (move.kind == Move::Kind::NewGame) return tr("pressed New Game");
    if (move.kind == Move::Kind::Score)
        // TRANSLATORS: what the player did: "entered 6's for 12" (points).
        return format(tr("entered %1$s for %2$d"),
                      trc("category", category_table::at(move.category).label),
                      score_rules::points(at, move.category));
    const int rolled = rolledCount(move);
    if (rolled == kDiceCount) return tr("rolled all five dice");
    if (rolled == 0) return tr("held all five, rolled");
    // TRANSLATORS: what the player did; %1$s are the faces kept ("4 3 2").
    return format(trn("held %1$s, rolled %2$d die", "held %1$s, rolled %2$d dice", rolled),
                  heldFaces(move, at).c_str(), rolled);
}

std::string DecisionText::when(const Move& move, const Position& at) {
    const int turn = at.turn();
    if (move.kind != Move::Kind::Roll) return format(tr("turn %d"), turn);
    // TRANSLATORS: when a decision was made: the turn, and its roll (1 to 3).
    return format(tr("turn %1$d, roll %2$d"), turn, at.rolls + 1);
}

std::string DecisionText::what(const ReviewedDecision& d) {
    // TRANSLATORS: "turn 4: entered 6's for 12".
    return format(tr("%1$s: %2$s"), when(d.chosen, d.before).c_str(),
                  done(d.chosen, d.before).c_str());
}

std::string DecisionText::better(const ReviewedDecision& d) {
    const std::string best = d.best.kind == Move::Kind::Score ? entryOf(d.best.category, d.before)
                                                              : advice(d.best, d.before);
    // TRANSLATORS: the best move and what the chosen one cost: "best Full House (25): −22.1".
    return format(tr("best %1$s: %2$s"), best.c_str(), cost(d.cost).c_str());
}

std::string DecisionText::summary(const ReviewedDecision& d) {
    // TRANSLATORS: a decision that was the best move: "turn 2: entered Chance for 23: best".
    if (d.kind == ErrorClass::Best) return format(tr("%s: best"), what(d).c_str());
    // TRANSLATORS: a decision and the better one: "turn 4: entered ...; best ...".
    return format(tr("%1$s; %2$s"), what(d).c_str(), better(d).c_str());
}

std::string DecisionText::cost(double value) {
    if (value < ErrorClass::kBestBelow) return "0.0";
    return kMinus + figure(value);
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

}  // namespace pentova::analysis
