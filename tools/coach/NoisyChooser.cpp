/*
 * Replaces the best move with a random one, where options that cost more expected points are less
 * likely. Categories and holds compete in one list.
 */
#include "NoisyChooser.h"

#include <cmath>
#include <vector>

using pentova::strategy::Action;
using pentova::strategy::Advice;

NoisyChooser::NoisyChooser(double temperature, uint32_t seed)
    : temperature_(temperature), generator_(seed) {}

NoisyChooser::Choice NoisyChooser::choose(const Advice& advice) {
    std::vector<Action> options;
    for (const auto& c : advice.categories)
        options.push_back(Action{Action::Kind::Score, {}, c.category, c.expected});
    for (const auto& h : advice.holds)
        options.push_back(Action{Action::Kind::Roll, h.hold, -1, h.expected});
    // A single option is returned at no cost, without drawing from the generator.
    Choice out{advice.best, 0.0, options.size() > 1};
    if (!out.choice) return out;
    // Weights fall with the loss: at temperature 2, an option 2 points below the best weighs
    // exp(-1), about 0.37, against 1.
    std::vector<double> weights;
    for (const Action& a : options)
        weights.push_back(std::exp((a.expected - advice.best.expected) / temperature_));
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    out.action = options[pick(generator_)];
    out.cost = std::max(0.0, advice.best.expected - out.action.expected);
    return out;
}
