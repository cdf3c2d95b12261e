#ifndef PENTOVA_ANALYSIS_DECISIONTEXT_H
#define PENTOVA_ANALYSIS_DECISIONTEXT_H

#include <string>

#include "GameReview.h"
#include "MoveReasons.h"

namespace pentova::analysis {

// How a decision reads, the same in the trainer and the coach: the board's
// category labels, the held dice by face in die order, a cost with a minus.
// The trainer's panel words everything through it, so tests read the same texts.
class DecisionText {
public:
    // The category's label on the board ("3 of a Kind", "Pentova").
    static const char* label(int category);
    // "Turn 2: roll 2 of 3", "Turn 1: before the first roll", "Game over".
    static std::string turn(const BoardState& at);
    // "hold 4 3 2, roll 2 dice", "roll all five dice", "hold all five, roll",
    // "enter Full House (25)".
    static std::string advice(const Move& move, const BoardState& at);
    // What a roll or an entry is in a list of choices: "hold 4 3 2, roll 2 dice"
    // or "Full House (25)".
    static std::string choice(const Move& move, const BoardState& at);
    // What was done: "held 4 3 2, rolled 2 dice", "entered 6's for 12".
    static std::string done(const Move& move, const BoardState& at);
    // "turn 4" for an entry, "turn 4, roll 2" for the turn's second roll.
    static std::string when(const Move& move, const BoardState& at);
    // "turn 4: entered 6's for 12; best Full House (25): −22.1",
    // "turn 3, roll 2: held 5 5, rolled 3 dice; best hold 5 5 6, roll 2 dice: −1.3",
    // or "turn 2: entered Chance for 23: best".
    static std::string summary(const ReviewedDecision& decision);
    // The two halves of a summary that is not the best, for a line too
    // short for both: "turn 4: entered 6's for 12" and "best Full House (25): −22.1".
    static std::string what(const ReviewedDecision& decision);
    static std::string better(const ReviewedDecision& decision);
    // The trainer and the coach print every figure through these: a loss
    // or a cost is what it takes from the score, so it shows negative, and
    // every minus is the minus sign (U+2212), never a hyphen.
    static constexpr int kDecimals = 1;
    // `decimals` decimals, a plus before a positive figure when asked; one
    // that rounds to zero has no sign: "+10.4", "−5.80", "0.0".
    static std::string signedFigure(double value, int decimals, bool plus);
    // A decision's cost: "−22.1", "0.0" for one the best (below an inaccuracy).
    static std::string cost(double cost);
    // A loss of points, a sum of costs: "−51.28" (2 decimals), "0.00".
    static std::string loss(double loss, int decimals = kDecimals);
    // "the best move" for no cost, else "−1.4, mistake".
    static std::string costAndClass(double cost);
    // Luck, signed either way: "+10.4", "−5.8", "0.0".
    static std::string luck(double luck, int decimals = kDecimals);
    // "251.3", "−4.0".
    static std::string figure(double value, int decimals = kDecimals);
    // A chance in whole percent: "31%", "under 1%", "0%".
    static std::string chance(double p);

    // Why the engine prefers `best`, in a sentence or a few, from its figures:
    // what each move keeps in expected final points, and for a hold where the
    // turn then ends (what the faces make, the upper bonus), for an entry what
    // it scores now against what the rest of the game adds, what it gives up
    // and keeps open. With `chosen` (another move in the same position) the
    // two are set side by side. Rolls before a turn's first and after the
    // game's last entry also say the rule that makes them count.
    static std::string reason(const MoveReason& best, const MoveReason* chosen,
                              const BoardState& at);
    // The same from the engine: the figures of the best move of `at` and of
    // `chosen` (none: the best alone), asking `advise` as the turn goes on.
    static std::string why(const TurnOutlook::AdviceFor& advise, const BoardState& at,
                           const strategy::Advice& advice, const Move* chosen);

    // The tutor's question before a costly move: "This costs 4.2 points, a
    // blunder. Play it anyway?"
    static std::string tutorQuestion(double cost, ErrorClass::Kind kind);
};

}  // namespace pentova::analysis

#endif
