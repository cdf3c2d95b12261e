/*
 * Prints how much a noisy player's decisions cost, per decision and per game. The costs are sorted
 * for their quantiles and counted by error class, then the games' total losses are treated the
 * same way with the rating levels. The shares of decisions and of games each have their own
 * divisor.
 */
#include "NoiseReport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iomanip>
#include <vector>

#include "ErrorClass.h"
#include "GameRating.h"

namespace {

constexpr double kPercent = 100.0;
constexpr int kDecimals = 2;
constexpr double kQuantiles[] = {0.10, 0.25, 0.50, 0.75, 0.90, 0.95, 0.99};

// Takes the value at the nearest rank without interpolating; the input must be sorted in ascending
// order. With 11 values and q = 0.25, 0.25 * 10 + 0.5 gives index 3. An empty list gives 0.
template <typename T>
double quantile(const std::vector<T>& sorted, double q) {
    if (sorted.empty()) return 0.0;
    const size_t at = static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

template <typename T>
void quantiles(std::ostream& out, const std::vector<T>& sorted) {
    for (double q : kQuantiles)
        out << "  " << std::setw(2) << static_cast<int>(q * kPercent) << "%: " << std::setw(7)
            << quantile(sorted, q) << "\n";
}

}  // namespace

void NoiseReport::print(std::ostream& out, const SimulationSummary& s, double temperature) {
    const auto flags = out.flags();
    out << std::fixed << std::setprecision(kDecimals);
    const double games = static_cast<double>(s.gameLosses.size());
    std::vector<float> costs;
    using pentova::analysis::ErrorClass;
    using pentova::analysis::GameRating;
    std::array<int64_t, ErrorClass::kCount> classes{};
    // Each decision is classed, but only costs from kBestBelow up enter the quantiles, so that the
    // many near-zero ones don't flatten them.
    for (float c : s.decisionCosts) {
        ++classes[ErrorClass::of(c)];
        if (c >= ErrorClass::kBestBelow) costs.push_back(c);
    }
    std::sort(costs.begin(), costs.end());
    // A copy, since the summary is const and keeps its losses in game order.
    std::vector<double> losses = s.gameLosses;
    std::sort(losses.begin(), losses.end());
    double total = 0.0;
    for (double l : losses) total += l;

    out << "Noisy player: temperature " << temperature << " points\n";
    out << "Decisions with a choice: " << static_cast<double>(s.decisionCosts.size()) / games
        << " per game, "
        << kPercent * static_cast<double>(costs.size()) /
               static_cast<double>(std::max<size_t>(1, s.decisionCosts.size()))
        << "% of them costing " << ErrorClass::kBestBelow << " or more\n";
    out << "Cost of a decision that was not the best, by quantile:\n";
    quantiles(out, costs);
    out << "Decisions by class:";
    for (int k = 0; k < ErrorClass::kCount; ++k)
        out << " " << ErrorClass::name(static_cast<ErrorClass::Kind>(k)) << " "
            << kPercent * static_cast<double>(classes[k]) /
                   static_cast<double>(std::max<size_t>(1, s.decisionCosts.size()))
            << "%";
    out << "\nDecision loss of a game: mean " << total / games << ", by quantile:\n";
    quantiles(out, losses);
    // A game is rated by its total loss, not by its single decisions.
    std::array<int64_t, GameRating::kCount> levels{};
    for (double l : losses) ++levels[GameRating::of(l)];
    out << "Games by rating:";
    for (int k = 0; k < GameRating::kCount; ++k)
        out << " " << GameRating::name(static_cast<GameRating::Level>(k)) << " "
            << kPercent * static_cast<double>(levels[k]) / games << "%";
    out << "\n";
    out.flags(flags);
}
