#ifndef PENTOVA_TRAINER_LOSSSURVEY_H
#define PENTOVA_TRAINER_LOSSSURVEY_H

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AdviceSource.h"
#include "GameReview.h"
#include "LossBreakdown.h"
#include "RecordShelf.h"

// Where the kept games lost their points, by category and by phase: each
// finished record judged by the engine position by position, under ids of
// the survey's own, one record at a time, so that the player's own
// questions to the engine never wait behind a whole shelf of them.
class LossSurvey {
public:
    struct Question {
        int64_t id = 0;
        BoardState position;
    };
    struct Facts {
        pentova::analysis::LossBreakdown losses;  // over the records judged
        int judged = 0;                           // of the finished records kept
        int records = 0;
    };

    // The records kept now, newest first: the positions to ask about, when
    // no record is being judged and one is not judged yet.
    std::vector<Question> survey(const std::vector<RecordShelf::Entry>& kept);
    // Whether an engine's id is the survey's: above every id a game's story hands out.
    static bool owns(int64_t id) { return id >= kFirstId; }
    // A judged position; once its record is judged, the next record's positions.
    std::vector<Question> answer(int64_t id, const Advice& advice);

    // Over the records of the last survey, those judged so far.
    Facts facts() const;

private:
    // GameStory numbers its games' steps from 1 << 20, a game a step of
    // 1 << 20: it would take 2^20 games in one run to get here.
    static constexpr int64_t kFirstId = int64_t{1} << 40;

    std::vector<Question> next();

    std::vector<RecordShelf::Entry> kept_;                            // finished, as last surveyed
    std::map<std::string, pentova::analysis::LossBreakdown> judged_;  // by path
    struct Judging {
        std::string path;
        pentova::analysis::GameReview review;
        int64_t firstId = 0;
    };
    std::optional<Judging> judging_;
    int64_t nextId_ = kFirstId;
};

#endif
