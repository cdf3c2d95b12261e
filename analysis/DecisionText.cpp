#include "DecisionText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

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

std::string DecisionText::tutorQuestion(double cost, ErrorClass::Kind kind) {
    const std::string article = kind == ErrorClass::Inaccuracy ? "an " : "a ";
    return "This costs " + figure(cost) + " points, " + article +
           std::string(ErrorClass::name(kind)) + ". Play it anyway?";
}

std::string DecisionText::count(int n, const char* thing) {
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

std::string DecisionText::chance(double p) {
    constexpr double kPercent = 100.0;
    constexpr double kHalfPercent = 0.005;
    if (p > 0 && p < kHalfPercent) return "under 1%";
    return std::to_string(static_cast<int>(std::lround(p * kPercent))) + "%";
}

namespace {

using Kind = MoveReason::Kind;

constexpr int kFiguresShown = 3;        // chances named per hold
constexpr double kWorthNaming = 0.005;  // a difference of chances below half a percent is none
// Fixed-score categories worth naming as kept open after an entry.
constexpr int kNamedOpen[] = {FULLHOUSE, SMSTRAIGHT, LGSTRAIGHT, FIVEKIND};
constexpr int kUpperCount = SIXES + 1;

std::string sentence(std::string text) {
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text + ".";
}

std::string rule(Kind kind) {
    if (kind == Kind::CarryHold)
        return "Held dice keep their faces from the last turn through this turn's first roll, so "
               "the faces showing are worth holding.";
    if (kind == Kind::AfterGame || kind == Kind::NewGame)
        return "The game is over, but the dice still roll up to three times, and the faces they "
               "leave start the next game.";
    return "";
}

std::string worth(const MoveReason& r) {
    return r.kind == Kind::AfterGame || r.kind == Kind::NewGame ? " expected in the next game"
                                                                : " expected final points";
}

std::string values(const MoveReason& best, const MoveReason* chosen, const Position& at) {
    std::string text = DecisionText::advice(best.move, at) + " keeps " +
                       DecisionText::figure(best.expected) + worth(best);
    if (chosen)
        text += ", " + DecisionText::advice(chosen->move, at) + " " +
                DecisionText::figure(chosen->expected) + " (" +
                DecisionText::cost(best.expected - chosen->expected) + ")";
    return sentence(text);
}

// The chances of a hold, or of two side by side, that tell most.
std::string chances(const Outlook& a, const Outlook* b) {
    std::vector<int> asked;
    for (int c = 0; c < kCategoryCount; ++c)
        if (a.made[c] >= 0) asked.push_back(c);
    auto weight = [&](int c) { return b ? std::fabs(a.made[c] - b->made[c]) : a.made[c]; };
    std::stable_sort(asked.begin(), asked.end(),
                     [&](int x, int y) { return weight(x) > weight(y); });
    std::string list;
    int named = 0;
    for (int c : asked) {
        if (named == kFiguresShown || weight(c) < kWorthNaming) break;
        list += std::string(named++ ? ", " : "") + DecisionText::label(c) + " " +
                DecisionText::chance(a.made[c]);
        if (b) list += " against " + DecisionText::chance(b->made[c]);
    }
    std::string bonus;
    // Alone, a bonus that stays within reach in every turn's end says nothing.
    const bool bonusTells = b ? std::fabs(a.bonusInReach - b->bonusInReach) >= kWorthNaming
                              : a.bonusInReach < 1.0 - kWorthNaming;
    if (a.bonusInReach >= 0 && bonusTells) {
        bonus = "the upper bonus stays within reach " + DecisionText::chance(a.bonusInReach);
        if (b) bonus += " against " + DecisionText::chance(b->bonusInReach);
    }
    std::string text;
    if (!list.empty())
        text = "by the end of the turn " + std::string(b ? "the best" : "it") + " makes " + list;
    if (!bonus.empty()) text += (text.empty() ? "by the end of the turn " : "; ") + bonus;
    if (text.empty()) {
        text = "it enters " + DecisionText::figure(a.points) + " points this turn on average";
        if (b) text += " against " + DecisionText::figure(b->points);
    }
    return sentence(text);
}

std::string keptOpen(const EntryFigures& e, const Position& at) {
    std::vector<std::string> names;
    for (int c : kNamedOpen)
        if (!at.used[c] && c != e.category) names.push_back(DecisionText::label(c));
    int upper = 0;
    for (int c = 0; c < kUpperCount; ++c) upper += !at.used[c] && c != e.category;
    if (upper > 0)
        names.push_back(std::to_string(upper) + (upper == 1 ? " upper box" : " upper boxes"));
    if (names.empty()) return "";
    std::string list = names.front();
    for (size_t i = 1; i < names.size(); ++i)
        list += (i + 1 == names.size() ? " and " : ", ") + names[i];
    return " It keeps " + list + " open.";
}

std::string givesUp(const EntryFigures& e) {
    std::string text;
    if (e.points == 0)
        text += " It takes a zero in " + std::string(DecisionText::label(e.category)) + ".";
    if (e.endsBonus)
        text += " It ends the chase for the upper bonus.";
    else if (e.belowPar > 0 && e.bonus == 0)
        text += " It leaves the upper section " + std::to_string(e.belowPar) +
                " below par for the bonus (three of each face).";
    return text;
}

std::string nowAndLater(const EntryFigures& e, const EntryFigures& other) {
    std::string text =
        std::string(DecisionText::label(e.category)) + " scores " + std::to_string(e.points);
    if (e.bonus > 0) text += " and earns the " + std::to_string(e.bonus) + " bonus";
    text +=
        " now; the rest of the game is then expected to add " + DecisionText::figure(e.later) + ".";
    if (other.category < 0) return text;
    const int now = e.points + e.bonus - other.points - other.bonus;
    const double later = other.later - e.later;
    text += " Entering " + std::string(DecisionText::label(other.category)) + " (" +
            std::to_string(other.points) + ") instead keeps " + DecisionText::label(e.category) +
            " open: " + std::to_string(std::abs(now)) + (now >= 0 ? " less" : " more") + " now, " +
            DecisionText::figure(std::fabs(later)) + (later >= 0 ? " more" : " less") + " later.";
    return text;
}

std::string figures(const MoveReason& r, const MoveReason* other, const Position& at) {
    switch (r.kind) {
        case Kind::Entry: {
            const EntryFigures& instead =
                other && other->kind == Kind::Entry ? other->entry : r.instead;
            return nowAndLater(r.entry, instead) + givesUp(r.entry) + keptOpen(r.entry, at);
        }
        case Kind::NewGame:
            return other ? "" : "No roll left improves the next game's start.";
        case Kind::AfterGame:
            return "";
        case Kind::Hold:
        case Kind::CarryHold:
            break;
    }
    const bool paired = other && (other->kind == Kind::Hold || other->kind == Kind::CarryHold);
    return chances(r.outlook, paired ? &other->outlook : nullptr);
}

}  // namespace

std::string DecisionText::why(const TurnOutlook::AdviceFor& advise, const Position& at,
                              const strategy::Advice& advice, const Move* chosen) {
    MoveReasons reasons(advise, at, advice);
    const MoveReason best = reasons.of(advice.best);
    if (!chosen) return reason(best, nullptr, at);
    const MoveReason other = reasons.of(*chosen);
    return reason(best, &other, at);
}

std::string DecisionText::reason(const MoveReason& best, const MoveReason* chosen,
                                 const Position& at) {
    if (chosen && Replay::sameMove(best.move, chosen->move)) chosen = nullptr;
    std::string text = rule(best.kind);
    if (text.empty() && chosen) text = rule(chosen->kind);
    auto add = [&](const std::string& part) {
        if (!part.empty()) text += (text.empty() ? "" : " ") + part;
    };
    add(values(best, chosen, at));
    add(figures(best, chosen, at));
    // A move of another kind has figures of its own; a hold beside a hold
    // and an entry beside an entry were set side by side above.
    if (chosen && (chosen->kind == Kind::Entry) != (best.kind == Kind::Entry))
        add(figures(*chosen, &best, at));
    return text;
}

}  // namespace pentova::analysis
