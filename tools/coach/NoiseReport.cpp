#include "NoiseReport.h"

#include <algorithm>
#include <iomanip>
#include <vector>

namespace {

constexpr double kPercent = 100.0;
constexpr double kFree = 0.005;  // below this a choice is as good as the best
constexpr double kQuantiles[] = {0.10, 0.25, 0.50, 0.75, 0.90, 0.95, 0.99};

template <typename T>
double Quantile(const std::vector<T>& sorted, double q) {
    if (sorted.empty()) return 0.0;
    const size_t at = static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

template <typename T>
void Quantiles(std::ostream& out, const std::vector<T>& sorted) {
    for (double q : kQuantiles)
        out << "  " << std::setw(2) << static_cast<int>(q * kPercent) << "%: " << std::setw(7)
            << Quantile(sorted, q) << "\n";
}

}  // namespace

void NoiseReport::print(std::ostream& out, const SimulationSummary& s, double temperature) {
    const auto flags = out.flags();
    out << std::fixed << std::setprecision(2);
    const double games = static_cast<double>(s.gameLosses.size());
    std::vector<float> costs;
    for (float c : s.decisionCosts)
        if (c >= kFree) costs.push_back(c);
    std::sort(costs.begin(), costs.end());
    std::vector<double> losses = s.gameLosses;
    std::sort(losses.begin(), losses.end());
    double total = 0.0;
    for (double l : losses) total += l;

    out << "Noisy player: temperature " << temperature << " points\n";
    out << "Decisions with a choice: " << static_cast<double>(s.decisionCosts.size()) / games
        << " per game, "
        << kPercent * static_cast<double>(costs.size()) /
               static_cast<double>(std::max<size_t>(1, s.decisionCosts.size()))
        << "% of them not the best\n";
    out << "Cost of a decision that was not the best, by quantile:\n";
    Quantiles(out, costs);
    out << "Decision loss of a game: mean " << total / games << ", by quantile:\n";
    Quantiles(out, losses);
    out.flags(flags);
}
