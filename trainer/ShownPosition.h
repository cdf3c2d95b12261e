#ifndef PENTOVA_TRAINER_SHOWNPOSITION_H
#define PENTOVA_TRAINER_SHOWNPOSITION_H

#include <InterfaceDefs.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gamestate.h"

class PentovaView;

// A position painted on the board in place of its game's: the dice, the
// holds, the card and the totals, and what a reader hears of them. The
// board's game is never touched; what the board showed before is kept and
// put back as it was.
class ShownPosition {
public:
    // Paints `state` on `board`; the first call keeps what the board showed.
    void show(PentovaView& board, const game_state& state);
    // Puts back what the board showed before; `facesShown` as the board's own.
    void restore(PentovaView& board, bool facesShown);
    bool active() const { return kept_.has_value(); }
    const game_state& state() const { return state_; }

private:
    struct Kept {
        std::vector<std::string> texts;
        std::vector<bool> enabled;
        std::array<border_style, kDiceCount> borders{};
    };
    static Kept keep(PentovaView& board);

    std::optional<Kept> kept_;
    game_state state_;
};

#endif
