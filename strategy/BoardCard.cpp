#include "BoardCard.h"

#include <string>

#include "UpperLanes.h"
#include "scorerules.h"

namespace pentova::strategy {

int BoardCard::cappedUpper() const { return score_rules::capped_upper(upper_); }

bool BoardCard::gameOver() const { return used_ == kFullMask; }

pentova::Result<BoardCard> BoardCard::of(const BoardState& s) {
    auto fail = [](const std::string& what) { return pentova::failure(what); };
    BoardCard card;
    int upperScores = 0;
    int maxUpper = 0;
    for (int c = 0; c < kCategoryCount; ++c) {
        if (!s.used[c]) continue;
        card.used_ |= 1 << c;
        const bool upperCategory = c < kUpperCategories;
        if (upperCategory) maxUpper += (c + 1) * kDice;
        if (!ScoreTable::instance().isPossible(c, s.scores[c]))
            return fail(std::to_string(s.scores[c]) + " is not a possible score for category " +
                        std::to_string(c));
        if (upperCategory)
            upperScores += s.scores[c];
        else
            card.points_ += s.scores[c];
    }
    card.upper_ = upperScores;
    if (card.upper_ > maxUpper ||
        !(UpperLanes::instance().reachable(card.used_) >> card.cappedUpper() & 1))
        return fail("upper sum " + std::to_string(card.upper_) +
                    " cannot come from the used categories");
    card.points_ += card.upper_ + score_rules::upper_bonus(card.upper_);
    if (s.rolls < 0 || s.rolls > kRollsPerTurn) return fail("rolls made must be 0..3");
    for (int f : s.faces)
        if (f < 1 || f > kFaceCount) return fail("a face must be 1..6");
    if (!s.facesVisible && s.rolls != 0)
        return fail("the faces are hidden only before a first roll");
    return card;
}

}  // namespace pentova::strategy
