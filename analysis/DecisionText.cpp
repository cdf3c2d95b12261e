#include "DecisionText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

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
std::string heldFaces(const Move& move, const BoardState& at) {
    std::string held;
    for (int d = 0; d < kDiceCount; ++d)
        if (move.hold[d]) held += (held.empty() ? "" : " ") + std::to_string(at.faces[d]);
    return held;
}

int rolledCount(const Move& move) {
    return static_cast<int>(std::count(move.hold.begin(), move.hold.end(), false));
}

}  // namespace

const char* DecisionText::label(int category) {
    return category >= 0 && category < kCategoryCount
               ? trc("category", category_table::at(category).label)
               : "";
}

std::string DecisionText::turn(const BoardState& at) {
    if (at.game_over) return tr("Game over");
    if (at.rolls == 0) return format(tr("Turn %d: before the first roll"), at.turn());
    // TRANSLATORS: "Turn 2: roll 2 of 3".
    return format(tr("Turn %1$d: roll %2$d of %3$d"), at.turn(), at.rolls, kRollsPerTurn);
}

std::string DecisionText::choice(const Move& move, const BoardState& at) {
    if (move.kind != Move::Kind::Score) return advice(move, at);
    // TRANSLATORS: a category and the points it would give: "Full House (25)".
    return format(tr("%1$s (%2$d)"), label(move.category), score_rules::points(at, move.category));
}

std::string DecisionText::advice(const Move& move, const BoardState& at) {
    if (move.kind == Move::Kind::NewGame) return tr("New Game");
    if (move.kind == Move::Kind::Score) return format(tr("enter %s"), choice(move, at).c_str());
    const int rolled = rolledCount(move);
    if (rolled == kDiceCount) return tr("roll all five dice");
    if (rolled == 0) return tr("hold all five, roll");
    // TRANSLATORS: advice; %1$s are the faces to keep ("4 3 2").
    return format(trn("hold %1$s, roll %2$d die", "hold %1$s, roll %2$d dice", rolled),
                  heldFaces(move, at).c_str(), rolled);
}

std::string DecisionText::done(const Move& move, const BoardState& at) {
    if (move.kind == Move::Kind::NewGame) return tr("pressed New Game");
    if (move.kind == Move::Kind::Score)
        // TRANSLATORS: what the player did: "entered 6's for 12" (points).
        return format(tr("entered %1$s for %2$d"), label(move.category),
                      score_rules::points(at, move.category));
    const int rolled = rolledCount(move);
    if (rolled == kDiceCount) return tr("rolled all five dice");
    if (rolled == 0) return tr("held all five, rolled");
    // TRANSLATORS: what the player did; %1$s are the faces kept ("4 3 2").
    return format(trn("held %1$s, rolled %2$d die", "held %1$s, rolled %2$d dice", rolled),
                  heldFaces(move, at).c_str(), rolled);
}

std::string DecisionText::when(const Move& move, const BoardState& at) {
    if (move.kind != Move::Kind::Roll) return format(tr("turn %d"), at.turn());
    // TRANSLATORS: when a decision was made: the turn, and its roll (1 to 3).
    return format(tr("turn %1$d, roll %2$d"), at.turn(), at.rolls + 1);
}

std::string DecisionText::what(const ReviewedDecision& d) {
    // TRANSLATORS: "turn 4: entered 6's for 12".
    return format(tr("%1$s: %2$s"), when(d.chosen, d.before).c_str(),
                  done(d.chosen, d.before).c_str());
}

std::string DecisionText::better(const ReviewedDecision& d) {
    // TRANSLATORS: the best move and what the chosen one cost: "best Full House (25): −22.1".
    return format(tr("best %1$s: %2$s"), choice(d.best, d.before).c_str(), cost(d.cost).c_str());
}

std::string DecisionText::summary(const ReviewedDecision& d) {
    // TRANSLATORS: a decision that was the best move: "turn 2: entered Chance for 23: best".
    if (d.kind == ErrorClass::Best) return format(tr("%s: best"), what(d).c_str());
    // TRANSLATORS: a decision and the better one: "turn 4: entered ...; best ...".
    return format(tr("%1$s; %2$s"), what(d).c_str(), better(d).c_str());
}

std::string DecisionText::signedFigure(double value, int decimals, bool plus) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(value));
    // A figure that prints as zero has no sign, whatever the value's.
    if (std::string_view(text).find_first_not_of("0.") == std::string_view::npos) return text;
    return (value < 0 ? kMinus : plus ? "+" : "") + std::string(text);
}

std::string DecisionText::cost(double value) {
    return loss(value < ErrorClass::kBestBelow ? 0.0 : value);
}

std::string DecisionText::loss(double value, int decimals) {
    return signedFigure(-value, decimals, false);
}

std::string DecisionText::costAndClass(double value) {
    const ErrorClass::Kind kind = ErrorClass::of(value);
    if (kind == ErrorClass::Best) return tr("the best move");
    // TRANSLATORS: a cost and its class: "−1.4, mistake".
    return format(tr("%1$s, %2$s"), cost(value).c_str(),
                  std::string(ErrorClass::name(kind)).c_str());
}

std::string DecisionText::luck(double value, int decimals) {
    return signedFigure(value, decimals, true);
}

std::string DecisionText::figure(double value, int decimals) {
    return signedFigure(value, decimals, false);
}

std::string DecisionText::tutorQuestion(double cost, ErrorClass::Kind kind) {
    const std::string points = figure(cost);
    if (kind == ErrorClass::Inaccuracy)
        return format(tr("This costs %s points, an inaccuracy. Play it anyway?"), points.c_str());
    if (kind == ErrorClass::Mistake)
        return format(tr("This costs %s points, a mistake. Play it anyway?"), points.c_str());
    return format(tr("This costs %s points, a blunder. Play it anyway?"), points.c_str());
}

std::string DecisionText::chance(double p) {
    constexpr double kPercent = 100.0;
    constexpr double kHalfPercent = 0.005;
    // xgettext:no-c-format
    if (p > 0 && p < kHalfPercent) return tr("under 1%");
    // TRANSLATORS: a chance in whole percent: "31%".
    return format(tr("%d%%"), static_cast<int>(std::lround(p * kPercent)));
}

namespace {

using Kind = MoveReason::Kind;

constexpr int kFiguresShown = 3;        // chances named per hold
constexpr double kWorthNaming = 0.005;  // a difference of chances below half a percent is none
// Fixed-score categories worth naming as kept open after an entry.
constexpr int kNamedOpen[] = {FULLHOUSE, SMSTRAIGHT, LGSTRAIGHT, FIVEKIND};

std::string sentence(std::string text) {
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    // TRANSLATORS: a sentence of the engine's reasons, ended.
    return format(tr("%s."), text.c_str());
}

std::string rule(Kind kind) {
    if (kind == Kind::CarryHold)
        return tr(
            "Held dice keep their faces from the last turn through this turn's first roll, "
            "so the faces showing are worth holding.");
    if (kind == Kind::AfterGame || kind == Kind::NewGame)
        return tr(
            "The game is over, but the dice still roll up to three times, and the faces "
            "they leave start the next game.");
    return "";
}

std::string values(const MoveReason& best, const MoveReason* chosen, const BoardState& at) {
    const bool nextGame = best.kind == Kind::AfterGame || best.kind == Kind::NewGame;
    const std::string move = DecisionText::advice(best.move, at);
    const std::string kept = DecisionText::figure(best.expected);
    if (!chosen)
        // TRANSLATORS: "hold 4 4, roll 3 dice keeps 251.2 expected final points".
        return sentence(format(nextGame ? tr("%1$s keeps %2$s expected in the next game")
                                        : tr("%1$s keeps %2$s expected final points"),
                               move.c_str(), kept.c_str()));
    // TRANSLATORS: the best move and what it keeps, then the player's move, what
    // it keeps and what it costs: "..., enter Chance (21) 248.0 (−3.2)".
    return sentence(
        format(nextGame ? tr("%1$s keeps %2$s expected in the next game, %3$s %4$s (%5$s)")
                        : tr("%1$s keeps %2$s expected final points, %3$s %4$s (%5$s)"),
               move.c_str(), kept.c_str(), DecisionText::advice(chosen->move, at).c_str(),
               DecisionText::figure(chosen->expected).c_str(),
               DecisionText::cost(best.expected - chosen->expected).c_str()));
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
        // TRANSLATORS: a category and the chance to make it: "Full House 31%",
        // or beside another hold's: "Full House 31% against 12%".
        const std::string item = b ? format(tr("%1$s %2$s against %3$s"), DecisionText::label(c),
                                            DecisionText::chance(a.made[c]).c_str(),
                                            DecisionText::chance(b->made[c]).c_str())
                                   : format(tr("%1$s %2$s"), DecisionText::label(c),
                                            DecisionText::chance(a.made[c]).c_str());
        list = named++ ? format(tr("%1$s, %2$s"), list.c_str(), item.c_str()) : item;
    }
    std::string bonus;
    // Alone, a bonus that stays within reach in every turn's end says nothing.
    const bool bonusTells = b ? std::fabs(a.bonusInReach - b->bonusInReach) >= kWorthNaming
                              : a.bonusInReach < 1.0 - kWorthNaming;
    if (a.bonusInReach >= 0 && bonusTells) {
        bonus = b ? format(tr("the upper bonus stays within reach %1$s against %2$s"),
                           DecisionText::chance(a.bonusInReach).c_str(),
                           DecisionText::chance(b->bonusInReach).c_str())
                  : format(tr("the upper bonus stays within reach %s"),
                           DecisionText::chance(a.bonusInReach).c_str());
    }
    std::string text;
    if (!list.empty())
        // TRANSLATORS: what a hold makes by the end of the turn, %s a list of chances.
        text = format(b ? tr("by the end of the turn the best makes %s")
                        : tr("by the end of the turn it makes %s"),
                      list.c_str());
    if (!bonus.empty())
        text = text.empty() ? format(tr("by the end of the turn %s"), bonus.c_str())
                            : format(tr("%1$s; %2$s"), text.c_str(), bonus.c_str());
    if (text.empty()) {
        text = b ? format(tr("it enters %1$s points this turn on average against %2$s"),
                          DecisionText::figure(a.points).c_str(),
                          DecisionText::figure(b->points).c_str())
                 : format(tr("it enters %s points this turn on average"),
                          DecisionText::figure(a.points).c_str());
    }
    return sentence(text);
}

std::string keptOpen(const EntryFigures& e, const BoardState& at) {
    std::vector<std::string> names;
    for (int c : kNamedOpen)
        if (!at.used[c] && c != e.category) names.push_back(DecisionText::label(c));
    int upper = 0;
    for (int c = 0; c < kUpperCategories; ++c) upper += !at.used[c] && c != e.category;
    if (upper > 0) names.push_back(format(trn("%d upper box", "%d upper boxes", upper), upper));
    if (names.empty()) return "";
    std::string list = names.front();
    for (size_t i = 1; i < names.size(); ++i)
        // TRANSLATORS: the last two of a list ("Full House and 3 upper boxes"), or two before them.
        list = format(i + 1 == names.size() ? tr("%1$s and %2$s") : tr("%1$s, %2$s"), list.c_str(),
                      names[i].c_str());
    return " " + format(tr("It keeps %s open."), list.c_str());
}

std::string givesUp(const EntryFigures& e) {
    std::string text;
    if (e.points == 0)
        text += " " + format(tr("It takes a zero in %s."), DecisionText::label(e.category));
    if (e.endsBonus)
        text += " " + std::string(tr("It ends the chase for the upper bonus."));
    else if (e.belowPar > 0 && e.bonus == 0)
        text += " " + format(tr("It leaves the upper section %d below par for the bonus (three of "
                                "each face)."),
                             e.belowPar);
    return text;
}

std::string nowAndLater(const EntryFigures& e, const EntryFigures& other) {
    const char* label = DecisionText::label(e.category);
    const std::string later = DecisionText::figure(e.later);
    std::string text =
        e.bonus > 0
            ? format(tr("%1$s scores %2$d and earns the %3$d bonus now; the rest of the game is "
                        "then expected to add %4$s."),
                     label, e.points, e.bonus, later.c_str())
            : format(tr("%1$s scores %2$d now; the rest of the game is then expected to add %3$s."),
                     label, e.points, later.c_str());
    if (other.category < 0) return text;
    const int now = e.points + e.bonus - other.points - other.bonus;
    const double afterwards = other.later - e.later;
    // TRANSLATORS: "Entering Chance (21) instead keeps 6's open: 3 less now, 4.5 more later."
    const char* pattern =
        now >= 0 ? (afterwards >= 0
                        ? tr("Entering %1$s (%2$d) instead keeps %3$s open: %4$d less now, %5$s "
                             "more later.")
                        : tr("Entering %1$s (%2$d) instead keeps %3$s open: %4$d less now, %5$s "
                             "less later."))
                 : (afterwards >= 0
                        ? tr("Entering %1$s (%2$d) instead keeps %3$s open: %4$d more now, %5$s "
                             "more later.")
                        : tr("Entering %1$s (%2$d) instead keeps %3$s open: %4$d more now, %5$s "
                             "less later."));
    return text + " " +
           format(pattern, DecisionText::label(other.category), other.points, label, std::abs(now),
                  DecisionText::figure(std::fabs(afterwards)).c_str());
}

std::string figures(const MoveReason& r, const MoveReason* other, const BoardState& at) {
    switch (r.kind) {
        case Kind::Entry: {
            const EntryFigures& instead =
                other && other->kind == Kind::Entry ? other->entry : r.instead;
            return nowAndLater(r.entry, instead) + givesUp(r.entry) + keptOpen(r.entry, at);
        }
        case Kind::NewGame:
            return other ? "" : tr("No roll left improves the next game's start.");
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

std::string DecisionText::why(const TurnOutlook::AdviceFor& advise, const BoardState& at,
                              const strategy::Advice& advice, const Move* chosen) {
    MoveReasons reasons(advise, at, advice);
    const MoveReason best = reasons.of(advice.best);
    if (!chosen) return reason(best, nullptr, at);
    const MoveReason other = reasons.of(*chosen);
    return reason(best, &other, at);
}

std::string DecisionText::reason(const MoveReason& best, const MoveReason* chosen,
                                 const BoardState& at) {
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
