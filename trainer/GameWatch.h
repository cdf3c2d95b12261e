#ifndef PENTOVA_TRAINER_GAMEWATCH_H
#define PENTOVA_TRAINER_GAMEWATCH_H

#include <SupportDefs.h>

#include <optional>

#include "AdviceSource.h"

class dicegame;

// Reads the game model as the player sees it. The model keeps its roll
// counter to itself, so the watch follows it from the board's commands,
// which are the only way the model changes.
class GameWatch {
public:
    TableState read(const dicegame& game) const;
    // After the board handled `what`: updates the counters and returns the
    // decision the player made, if the command was one.
    std::optional<Move> follow(uint32 what, const TableState& before, const dicegame& after);

private:
    int rolls_ = 0;
    bool seen_ = false;  // the start hint hides the first faces
};

#endif
