#ifndef PENTOVA_TRAINER_OPENEDRECORD_H
#define PENTOVA_TRAINER_OPENEDRECORD_H

#include <cstdint>
#include <optional>
#include <vector>

#include "AdviceSource.h"
#include "GameRecord.h"
#include "GameReview.h"

// A kept game's record opened for review: judged by the engine position by
// position, under ids of its own below every id a game's story hands out,
// so that answers for a record opened before are told apart.
class OpenedRecord {
public:
    struct Question {
        int64_t id = 0;
        BoardState position;
    };
    // Every position of `record`, to be judged.
    std::vector<Question> open(const pentova::analysis::GameRecord& record);
    // Whether an engine's id is an opened record's; answers for an earlier one are dropped.
    static bool owns(int64_t id) { return id < 0; }
    void answer(int64_t id, const Advice& advice);

    const std::optional<pentova::analysis::GameReview>& review() const { return review_; }
    bool judged() const { return review_ && review_->complete(); }
    bool judging() const { return review_ && !review_->complete(); }
    // What a review tour of it is of: negative, another for each record opened.
    int64_t key() const { return -1 - opened_; }
    // True once, when it has just been judged.
    bool takeJudged();

private:
    static constexpr int kOpenedShift = 20;
    static constexpr int64_t kStepMask = (int64_t{1} << kOpenedShift) - 1;

    std::optional<pentova::analysis::GameReview> review_;
    int64_t opened_ = 0;  // counts the records opened
    bool told_ = false;
};

#endif
