#include "GamePlayer.h"

#include "categorytable.h"
#include "scorerules.h"

using pentova::strategy::Action;
using pentova::strategy::Advice;
using pentova::strategy::BoardState;

GamePlayer::GamePlayer(dicegame& game, Policy policy) : game_(game), policy_(std::move(policy)) {}

// Presses hold only for dice whose state differs from the wanted one.
void GamePlayer::setHolds(const std::array<bool, kDiceCount>& hold) {
    for (int d = 0; d < kDiceCount; ++d)
        if (game_.is_held(d) != hold[d]) game_.hold(d);
}

pentova::Result<> GamePlayer::play(bool fresh, SimulationSummary& summary) {
    const pentova::Result<Advice> start = policy_(BoardState::of(game_.state(), !fresh));
    if (!start) return tl::unexpected(start.error());
    const double expected = start->expected;
    bool carried = false;
    for (int turn = 0; turn < kCategoryCount; ++turn) {
        for (int rolls = 0;; ++rolls) {
            const pentova::Result<Advice> advice =
                policy_(BoardState::of(game_.state(), !(fresh && turn == 0 && rolls == 0)));
            if (!advice) return tl::unexpected(advice.error());
            const Advice& a = *advice;
            if (a.best.kind == Action::Kind::Score) {
                if (!(game_.*category_table::at(a.best.category).set)())
                    return pentova::failure("the model refused an entry the policy chose");
                break;
            }
            setHolds(a.best.hold);
            if (rolls == 0 && a.best.hold != std::array<bool, kDiceCount>{}) {
                ++summary.carryTurns;
                carried = true;
            }
            game_.roll();
        }
    }
    summary.addGame(game_.get_score(), expected);
    if (game_.get_bonus_score() > 0) ++summary.bonusGames;
    if (game_.get_fivekind() == kFiveKindScore) ++summary.fiveKindGames;
    if (carried) ++summary.carryGames;
    return {};
}

pentova::Result<> GamePlayer::newGame() {
    for (int rolls = 0; rolls < kRollsPerTurn; ++rolls) {
        const pentova::Result<Advice> a = policy_(BoardState::of(game_.state()));
        if (!a) return tl::unexpected(a.error());
        if (a->best.kind != Action::Kind::Roll) break;
        setHolds(a->best.hold);
        game_.roll();
    }
    game_.init();
    return {};
}
