#ifndef PENTOVA_BOARD_BOARDREADING_H
#define PENTOVA_BOARD_BOARDREADING_H

#include <string>

#include "gamestate.h"

class PentovaView;

namespace board {

// What the board says to a screen reader: each die's face and hold, what
// each category would score or scored, the totals as labelled values, the
// rolls left on the Roll button, and what each command did, spoken at once
// wherever the focus is. Only names, descriptions and announcements: the
// screen and the controls stay as they are.
class BoardReading {
public:
    // Once the board's views are in place: hides what only draws (the pips,
    // the captions the totals read out themselves) and keeps the used
    // categories in a reader's Tab order.
    static void Prepare(PentovaView& board);
    // After every command, from the model; `faces_shown`: the dice show a roll.
    static void Update(PentovaView& board, bool faces_shown);
    // The same for a state the board shows instead of its own game's.
    static void Update(PentovaView& board, const game_state& state, bool faces_shown);

    // "Die 2: five, held", "Die 2: not rolled".
    static std::string Die(int die, int face, bool held, bool faces_shown);
    // "3 of a Kind: would score 17", "Chance: scored 22, used", "1's" before a roll.
    static std::string Category(const char* label, bool scored, bool rolled, int points);
    // "Roll, 2 rolls left"; "Roll" before the turn's first roll.
    static std::string Roll(const game_state& state);

    // What a reader hears after a command:
    // "Rolled three, four, five, five, six; 2 rolls left".
    static std::string Rolled(const game_state& state);
    // "Chance: scored 22. Top Total: 40, Bottom Total: 74, Grand Total: 114".
    static std::string Entered(const PentovaView& board, int category);
    // "Game over. Final score: 228".
    static std::string GameOver(const PentovaView& board);
};

}  // namespace board

#endif
