#ifndef PENTOVA_COACH_NOISEREPORT_H
#define PENTOVA_COACH_NOISEREPORT_H

#include <ostream>

#include "GameSimulator.h"

// What a noisy player's decisions cost: the spread of the cost of a
// decision and of a game's total, the figures the error classes and the
// rating levels are chosen from, with the shares that fall in each.
class NoiseReport {
public:
    static void print(std::ostream& out, const SimulationSummary& summary, double temperature);
};

#endif
