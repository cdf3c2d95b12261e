#ifndef PENTOVA_TRAINER_ADVICETEXT_H
#define PENTOVA_TRAINER_ADVICETEXT_H

#include <string>

#include "AdviceSource.h"

// The panel's wording, in one place so tests read the same texts.
class AdviceText {
public:
    // The category's label on the board ("3 of a Kind", "Pentova").
    static const char* label(int category);
    // "Roll 2 of 3", "Before the first roll", "Game over".
    static std::string turn(const BoardState& state);
    // "hold 3 3 6, roll 2" / "roll all five" / "enter Full House (25)".
    static std::string move(const Action& move, const BoardState& state);
    // One decimal place: "251.3".
    static std::string figure(double value);
    // "-2.4" for a loss, "0.0" for none.
    static std::string loss(double value);
};

#endif
