#ifndef PENTOVA_COACH_NOISYCHOOSER_H
#define PENTOVA_COACH_NOISYCHOOSER_H

#include <cstdint>
#include <random>

#include "Advisor.h"

// An imperfect player over the engine's exact values: each option is taken
// with a weight of exp((expected - best) / temperature), so a player with a
// temperature of T points mostly errs where options lie within T of the best.
class NoisyChooser {
public:
    struct Choice {
        pentova::strategy::Action action;
        double cost = 0.0;    // expected final points given away against the best
        bool choice = false;  // more than one option was open
    };

    NoisyChooser(double temperature, uint32_t seed);
    Choice choose(const pentova::strategy::Advice& advice);

private:
    double temperature_;
    std::mt19937 generator_;
};

#endif
