#ifndef PENTOVA_TRAINER_TRAINERKEYS_H
#define PENTOVA_TRAINER_TRAINERKEYS_H

#include <Message.h>

#include <optional>

#include "TrainerMode.h"

// The trainer's keys; letters either case, without Control or Alt.
constexpr char kAdviceKey = 'a';    // hide or show the advice
constexpr char kFollowKey = 'f';    // play the advised move
constexpr char kPracticeKey = 'p';  // practice mode on or off
constexpr char kReviewKey = 'r';    // review the last game, or close the review
constexpr char kHistoryKey = 'h';   // the progress over every game, or back
constexpr char kRecordsKey = 'l';   // the list of the games kept, or back
constexpr char kWhyKey = 'w';       // why the best move is best, in place of the table, or back
constexpr char kTutorKey = 't';     // the tutor: off, asks before mistakes, before blunders
constexpr char kDrillKey = 'd';     // the drill of one's own mistakes, or back
constexpr char kSayAgainKey = 's';  // a screen reader says the last advice again
constexpr char kLossesKey = 'k';    // in the history: the loss by category, or the trend
// In the drill: another position, and the same one again.
constexpr char kDrillNextKey = 'n';
constexpr char kDrillAgainKey = 'g';
// In the review: the next error (a mistake or a blunder), and back to the one before.
constexpr char kNextErrorKey = 'n';
constexpr char kPreviousErrorKey = 'b';

// What a key does on the page shown: the message a page's button would
// post for it, so that a key and its button take one way. F, which the
// window plays, is none of them.
class TrainerKeys {
public:
    static std::optional<BMessage> messageFor(int8 byte, TrainerMode::Page page);
};

#endif
