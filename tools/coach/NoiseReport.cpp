#include "NoiseReport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <vector>

#include "ErrorClass.h"
#include "GameRating.h"
#include "Translate.h"

namespace {

constexpr double kPercent = 100.0;
constexpr int kDecimals = 2;
constexpr double kQuantiles[] = {0.10, 0.25, 0.50, 0.75, 0.90, 0.95, 0.99};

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
    for (float c : s.decisionCosts) {
        ++classes[ErrorClass::of(c)];
        if (c >= ErrorClass::kBestBelow) costs.push_back(c);
    }
    std::sort(costs.begin(), costs.end());
    std::vector<double> losses = s.gameLosses;
    std::sort(losses.begin(), losses.end());
    double total = 0.0;
    for (double l : losses) total += l;

    auto number = [&out](double v) {
        std::ostringstream s;
        s.flags(out.flags());
        s.precision(out.precision());
        s << v;
        return s.str();
    };
    out << pentova::format(pentova::tr("Noisy player: temperature %s points"),
                           number(temperature).c_str())
        << "\n";
    out << pentova::format(
               pentova::tr("Decisions with a choice: %1$s per game, %2$s%% of them costing %3$s or "
                           "more"),
               number(static_cast<double>(s.decisionCosts.size()) / games).c_str(),
               number(kPercent * static_cast<double>(costs.size()) /
                      static_cast<double>(std::max<size_t>(1, s.decisionCosts.size())))
                   .c_str(),
               number(ErrorClass::kBestBelow).c_str())
        << "\n";
    out << pentova::tr("Cost of a decision that was not the best, by quantile:") << "\n";
    quantiles(out, costs);
    out << pentova::tr("Decisions by class:");
    for (int k = 0; k < ErrorClass::kCount; ++k)
        out << " " << ErrorClass::name(static_cast<ErrorClass::Kind>(k)) << " "
            << kPercent * static_cast<double>(classes[k]) /
                   static_cast<double>(std::max<size_t>(1, s.decisionCosts.size()))
            << "%";
    out << "\n"
        << pentova::format(pentova::tr("Decision loss of a game: mean %s, by quantile:"),
                           number(total / games).c_str())
        << "\n";
    quantiles(out, losses);
    std::array<int64_t, GameRating::kCount> levels{};
    for (double l : losses) ++levels[GameRating::of(l)];
    out << pentova::tr("Games by rating:");
    for (int k = 0; k < GameRating::kCount; ++k)
        out << " " << GameRating::name(static_cast<GameRating::Level>(k)) << " "
            << kPercent * static_cast<double>(levels[k]) / games << "%";
    out << "\n";
    out.flags(flags);
}
