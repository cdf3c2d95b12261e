#ifndef PENTOVA_TRAINER_TUTORSWITCH_H
#define PENTOVA_TRAINER_TUTORSWITCH_H

#include <optional>
#include <string>

#include "ErrorClass.h"
#include "Replay.h"

// The tutor: when on, a move that costs a chosen class or worse is asked
// about before the board plays it. Pure: TutorQuestion asks.
class TutorSwitch {
public:
    // The least class asked about; Best is off.
    using Level = pentova::analysis::ErrorClass::Kind;

    Level level() const { return level_; }
    void setLevel(Level level) { level_ = level; }
    // Off, then from mistakes, then blunders only, then off again.
    void step();

    // What to ask before `move` in `before`, whose advice is `advice`;
    // nothing when the tutor is off or the move costs less than its level.
    std::optional<std::string> question(const pentova::analysis::Move& move,
                                        const pentova::analysis::BoardState& before,
                                        const pentova::strategy::Advice& advice) const;
    // One line for the panel: "Tutor (T): off", "Tutor (T): asks before a blunder".
    std::string describe() const;
    // For the page's heading: "Tutor: mistakes", "Tutor: blunders", or empty when off.
    std::string shortName() const;

private:
    Level level_ = pentova::analysis::ErrorClass::Best;
};

#endif
