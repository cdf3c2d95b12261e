#ifndef PENTOVA_COACH_REVIEWREPORT_H
#define PENTOVA_COACH_REVIEWREPORT_H

#include <ostream>

#include "GameRecord.h"
#include "GameReview.h"

// A game record judged decision by decision, as the trainer's summary
// words it, then the game's figures: start expectation, decision loss by
// class, luck and rating.
class ReviewReport {
public:
    static void print(std::ostream& out, const pentova::analysis::GameRecord& record,
                      const pentova::analysis::GameReview& review);
};

#endif
