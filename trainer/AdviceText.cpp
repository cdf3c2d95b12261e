/*
 * Words a game state or a move for the trainer's panel. Turn lines, labels, counts and the list
 * form of an entry are built here from the category table and the score rules; the other texts are
 * passed straight on to DecisionText.
 */
#include "AdviceText.h"

#include "DecisionText.h"
#include "categorytable.h"
#include "scorerules.h"

using pentova::analysis::DecisionText;

const char* AdviceText::label(int category) {
    // A category outside the table gives an empty string instead of an out-of-range lookup.
    return category >= 0 && category < kCategoryCount ? category_table::at(category).label : "";
}

std::string AdviceText::turn(const BoardState& state) {
    if (state.game_over) return "Game over";
    // The turn in progress is one past used_count(): with 3 used and rolls at 2 the text starts
    // "Turn 4: roll 2". A finished game has returned above, or it would be given one turn too
    // many.
    const int turn = state.used_count() + 1;
    const std::string prefix = "Turn " + std::to_string(turn) + ": ";
    if (state.rolls == 0) return prefix + "before the first roll";
    return prefix + "roll " + std::to_string(state.rolls) + " of " + std::to_string(kRollsPerTurn);
}

std::string AdviceText::move(const Action& move, const BoardState& state) {
    return DecisionText::advice(move, state);
}

std::string AdviceText::choice(const Action& move, const BoardState& state) {
    if (move.kind != Action::Kind::Score) return DecisionText::advice(move, state);
    // The points come from the faces in `state`, so it must be the state before the entry is made.
    const int points = score_rules::score(move.category, score_rules::tally(state.faces));
    return std::string(label(move.category)) + " (" + std::to_string(points) + ")";
}

std::string AdviceText::done(const Action& move, const BoardState& before) {
    return DecisionText::done(move, before);
}

std::string AdviceText::when(const Action& move, const BoardState& before) {
    return DecisionText::when(move, before);
}

std::string AdviceText::figure(double value) { return DecisionText::figure(value); }

std::string AdviceText::loss(double value) { return DecisionText::cost(value); }

std::string AdviceText::count(int n, const char* thing) {
    // Only 1 is singular, so 0 gives "0 decisions"; the noun must form its plural with a plain s.
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}
