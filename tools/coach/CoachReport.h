#ifndef PENTOVA_COACH_COACHREPORT_H
#define PENTOVA_COACH_COACHREPORT_H

#include <cstdint>
#include <ostream>

#include "CoachOptions.h"
#include "GameSimulator.h"
#include "StrategyTable.h"

// The coach's printed answers.
class CoachReport {
public:
    // The best move for the request's state and the best alternatives, or
    // the expected final score when no dice are given.
    static void advice(std::ostream& out, const CoachRequest& request,
                       const pentova::strategy::StrategyTable& table);
    // Mean, spread, histogram and shares of a simulation.
    static void simulation(std::ostream& out, const SimulationSummary& summary, double expected,
                           uint32_t seed);
};

#endif
