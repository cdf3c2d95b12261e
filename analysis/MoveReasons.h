#ifndef PENTOVA_ANALYSIS_MOVEREASONS_H
#define PENTOVA_ANALYSIS_MOVEREASONS_H

#include "TurnOutlook.h"

namespace pentova::analysis {

// An entry as the engine values it: what it scores now against what the
// rest of the game is then expected to add.
struct EntryFigures {
    int category = -1;  // -1: no such entry
    int points = 0;
    int bonus = 0;           // the upper bonus it earns
    double expected = 0.0;   // expected final score after it
    double later = 0.0;      // expected points still to come after it
    bool endsBonus = false;  // the upper bonus was within reach before it and is not after
    int belowPar = 0;        // upper: points short of three of its face
};

// The figures behind one move in one position, for saying why it is good or not.
struct MoveReason {
    enum class Kind {
        Hold,       // a roll within the turn
        CarryHold,  // a roll before the turn's first: held dice keep last turn's faces
        AfterGame,  // a roll after the last entry: it sets the next game's faces
        Entry,
        NewGame,
    };
    Kind kind = Kind::Hold;
    Move move;
    double expected =
        0.0;          // expected final score after the move (the next game's after the last entry)
    Outlook outlook;  // the rolls
    EntryFigures entry;  // an entry
    // An entry: the best other entry, whose category would stay open instead.
    EntryFigures instead;
};

// The reasons of the moves open in one position, from the engine's advice
// for it; holds are followed through the turn (TurnOutlook).
class MoveReasons {
public:
    MoveReasons(TurnOutlook::AdviceFor advise, const BoardState& at,
                const strategy::Advice& advice);
    MoveReasons(strategy::Advisor& advisor, const BoardState& at, const strategy::Advice& advice);

    MoveReason of(const Move& move);
    const BoardState& position() const { return at_; }
    const strategy::Advice& advice() const { return advice_; }

private:
    EntryFigures entry(int category) const;

    BoardState at_;
    strategy::Advice advice_;
    TurnOutlook outlook_;
};

}  // namespace pentova::analysis

#endif
