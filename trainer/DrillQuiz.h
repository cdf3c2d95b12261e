#ifndef PENTOVA_TRAINER_DRILLQUIZ_H
#define PENTOVA_TRAINER_DRILLQUIZ_H

#include <optional>
#include <string>
#include <vector>

#include "DrillStore.h"
#include "ErrorClass.h"

// One sitting of the drill: a position from the deck, the player's answer
// judged against the engine's advice for it, a retry or the next position,
// and the running tally. Only a position's first answer in a sitting counts
// for its schedule and the tally; answering it again is a retry, practice. Pure: the advice comes
// with the answer, the deck from DrillStore, and the answers go back to it.
class DrillQuiz {
public:
    explicit DrillQuiz(DrillDeck deck);

    // The position asked now; nothing when the deck is empty.
    const std::optional<pentova::analysis::BoardState>& question() const { return question_; }

    struct Verdict {
        bool right = false;  // as good as the best move
        double cost = 0.0;
        pentova::analysis::ErrorClass::Kind kind = pentova::analysis::ErrorClass::Best;
        pentova::analysis::Move best;
        bool counted = false;  // the first answer to this position in the sitting
    };
    // Judges `chosen` by the advice for the question's position.
    Verdict answer(const pentova::analysis::Move& chosen, const pentova::strategy::Advice& advice);
    // The next position the deck asks for.
    void next();

    int asked() const { return asked_; }  // positions answered (first answers) this sitting
    int right() const { return right_; }
    // "3 of 5 right"
    std::string tally() const;
    // The counted answers not yet saved, and forgets them.
    std::vector<DrillStore::Answer> takeAnswers();
    const DrillDeck& deck() const { return deck_; }

private:
    DrillDeck deck_;
    std::optional<pentova::analysis::BoardState> question_;
    std::string key_;
    bool answered_ = false;  // the question's counted answer was given
    int asked_ = 0, right_ = 0;
    std::vector<DrillStore::Answer> pending_;
};

#endif
