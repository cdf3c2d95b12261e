#ifndef PENTOVA_ANALYSIS_POSITION_H
#define PENTOVA_ANALYSIS_POSITION_H

#include <array>

#include "dicegamecore.h"

namespace pentova::analysis {

// A move at the board: a roll with some dice held, or an entry.
struct Move {
    enum class Kind { Roll, Enter };
    Kind kind = Kind::Roll;
    int heldMask = 0;   // Roll: bit d holds die d
    int category = -1;  // Enter
    bool operator==(const Move&) const = default;
};

// The game as the board shows it at one moment: what a decision starts from.
struct Position {
    static constexpr int kAllUsed = (1 << kCategoryCount) - 1;

    int used = 0;                              // bit c: category c is entered
    std::array<int, kCategoryCount> scores{};  // of the entered categories
    std::array<int, kDiceCount> faces{1, 1, 1, 1, 1};
    int heldMask = 0;
    int rolls = 0;             // made in this turn, 0..3
    bool facesVisible = true;  // false in a fresh program before its first roll

    int turn() const;    // 1..13; 14 once the game is over
    int upper() const;   // sum of the upper categories entered
    int points() const;  // on the card, bonus included
    bool gameOver() const { return used == kAllUsed; }
    bool isOpen(int category) const { return !(used & (1 << category)); }
    // What the faces score in a category now.
    int scoreOf(int category) const;

    // The position after rolling with `heldMask` held to `faces`; the held
    // dice must keep theirs.
    Position rolled(int heldMask, const std::array<int, kDiceCount>& faces) const;
    // The position after entering the faces in `category`.
    Position entered(int category) const;
    bool operator==(const Position&) const = default;
};

}  // namespace pentova::analysis

#endif
