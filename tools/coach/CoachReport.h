#ifndef PENTOVA_COACH_COACHREPORT_H
#define PENTOVA_COACH_COACHREPORT_H

#include <cstdint>
#include <ostream>

#include "Advisor.h"
#include "CoachOptions.h"
#include "GameSimulator.h"

// The coach's printed answers. Every expected score is printed the same
// way: fixed, two decimals.
class CoachReport {
public:
    // The best move for the request's state and the best alternatives, or
    // the expected final score when no dice are given; what is printed up
    // to a state no board can show stays, and the reason names it.
    static pentova::Result<> advice(std::ostream& out, const CoachRequest& request,
                                    pentova::strategy::Advisor& advisor);
    // Mean, spread, histogram and shares of a simulation.
    static void simulation(std::ostream& out, const SimulationSummary& summary, uint32_t seed,
                           pentova::strategy::Rules rules);
};

#endif
