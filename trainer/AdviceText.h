#ifndef PENTOVA_TRAINER_ADVICETEXT_H
#define PENTOVA_TRAINER_ADVICETEXT_H

#include <string>

#include "AdviceSource.h"

// The panel's wording, in one place so tests read the same texts. Moves and
// costs are the analysis's own words (DecisionText), so the panel, the
// summary and the coach spell them one way: "hold 4 3 2, roll 2 dice", −2.4.
class AdviceText {
public:
    // The category's label on the board ("3 of a Kind", "Pentova").
    static const char* label(int category);
    // "Turn 2: roll 2 of 3", "Turn 1: before the first roll", "Game over".
    static std::string turn(const BoardState& state);
    // "hold 4 3 2, roll 2 dice" / "roll all five dice" / "hold all five, roll" /
    // "enter Full House (25)" / "New Game".
    static std::string move(const Action& move, const BoardState& state);
    // What a roll or an entry is in a list of choices: "hold 4 3 2, roll 2 dice"
    // or "Full House (25)".
    static std::string choice(const Action& move, const BoardState& state);
    // What was done: "held 4 3 2, rolled 2 dice", "entered 6's for 12".
    static std::string done(const Action& move, const BoardState& before);
    // "turn 4" for an entry, "turn 4, roll 2" for the turn's second roll.
    static std::string when(const Action& move, const BoardState& before);
    // One decimal place: "251.3".
    static std::string figure(double value);
    // "−2.4" for a cost, "0.0" for none.
    static std::string loss(double value);
    // "1 decision", "12 decisions".
    static std::string count(int n, const char* thing);
};

#endif
