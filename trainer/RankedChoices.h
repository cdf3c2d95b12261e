#ifndef PENTOVA_TRAINER_RANKEDCHOICES_H
#define PENTOVA_TRAINER_RANKEDCHOICES_H

#include <optional>
#include <string>
#include <vector>

#include "AdviceSource.h"

// One row of the alternatives: a roll with its holds or an entry, what it is
// expected to end the game with, and how far that falls short of the best.
struct Choice {
    Action action;
    std::string text;  // "hold 4 4, roll 3 dice", "Full House (25)"
    double expected = 0.0;
    double behind = 0.0;  // best expected - this, never below 0
    bool chosen = false;  // the player's own move
};

// Every roll and entry the advice offers for a state, best first.
class RankedChoices {
public:
    // At most `rows` of them; the `chosen` move is always among them, in the
    // last row when it ranks lower.
    static std::vector<Choice> of(const Advice& advice, const BoardState& state,
                                  const std::optional<Action>& chosen, int rows);
    // All the choices the advice offers (a forced move is one).
    static int available(const Advice& advice);
};

#endif
