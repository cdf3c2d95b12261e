/*
 * Builds a snapshot of the table from the game model and two counters of its own, and turns board
 * commands into the player's moves. follow() has to get each command once, after the model handled
 * it and with the snapshot taken before, or the counters drift from the model.
 */
#include "GameWatch.h"

#include "PentovaView.h"
#include "categorytable.h"
#include "dicegamecore.h"

TableState GameWatch::read(const dicegame& game) const {
    TableState s;
    int lower = 0;
    for (int c = 0; c < kCategoryCount; ++c) {
        if (!game.is_scored(c)) continue;
        s.used |= 1 << c;
        const int points = (game.*category_table::at(c).get)();
        s.scores[c] = points;
        (c <= SIXES ? s.upper : lower) += points;
    }
    // The same rule the model's latch follows; read without latching it.
    const int bonus = s.upper >= kUpperBonusThreshold ? kUpperBonus : 0;
    s.points = s.upper + bonus + lower;
    for (int d = 0; d < kDiceCount; ++d) {
        s.faces[d] = category_table::face_of(game, d);
        if (game.is_held(d)) s.heldMask |= 1 << d;
    }
    s.rolls = rolls_;
    s.facesSeen = seen_;
    return s;
}

std::optional<Move> GameWatch::follow(uint32 what, const TableState& before,
                                      const dicegame& after) {
    if (what == ID_ROLL) {
        if (rolls_ >= kRollsPerTurn) return std::nullopt;  // the model ignores it too
        ++rolls_;
        seen_ = true;
        if (!before.canRoll()) return std::nullopt;  // rolls after the game's end
        return Move{Move::Kind::Roll, before.heldMask, -1};
    }
    if (what == ID_NEW) {
        // seen_ stays as it is: once a roll has been made, it remains true in later games.
        rolls_ = 0;
        return std::nullopt;
    }
    // Needs the entry command ids to be consecutive and in category order, since the offset from
    // ID_ONES is the category.
    if (what >= ID_ONES && what <= ID_FIVEKIND) {
        const int c = static_cast<int>(what - ID_ONES);
        if ((before.used & (1 << c)) || !after.is_scored(c)) return std::nullopt;  // refused
        rolls_ = 0;
        return Move{Move::Kind::Enter, 0, c};
    }
    return std::nullopt;
}
