#include "NoiseReport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "DecisionText.h"
#include "ErrorClass.h"
#include "GameRating.h"
#include "PointHistogram.h"
#include "Translate.h"

namespace {

constexpr double kPercent = 100.0;
constexpr int kDecimals = 2;
constexpr double kQuantiles[] = {0.10, 0.25, 0.50, 0.75, 0.90, 0.95, 0.99};

constexpr size_t kQuantileWidth = 7;

// The quantiles of costs or losses, signed as every loss is, right-aligned
// by characters (the minus sign takes three bytes).
void quantiles(std::ostream& out, const PointHistogram& figures) {
    using pentova::analysis::DecisionText;
    for (double q : kQuantiles) {
        const std::string text = DecisionText::loss(figures.quantile(q), kDecimals);
        const size_t shown = static_cast<size_t>(
            std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
        out << "  " << std::setw(2) << static_cast<int>(q * kPercent)
            << "%: " << std::string(kQuantileWidth - std::min(shown, kQuantileWidth), ' ') << text
            << "\n";
    }
}

}  // namespace

void NoiseReport::print(std::ostream& out, const SimulationSummary& s, double temperature) {
    const auto flags = out.flags();
    out << std::fixed << std::setprecision(kDecimals);
    const double games = static_cast<double>(s.games);
    using pentova::analysis::ErrorClass;
    using pentova::analysis::GameRating;
    const double decisions = static_cast<double>(std::max<int64_t>(1, s.decisions));

    auto number = [&out](double v) {
        std::ostringstream text;
        text.flags(out.flags());
        text.precision(out.precision());
        text << v;
        return text.str();
    };
    out << pentova::format(pentova::tr("Noisy player: temperature %s points"),
                           number(temperature).c_str())
        << "\n";
    using pentova::analysis::DecisionText;
    // TRANSLATORS: "…, 46.70% of them not the best (−0.05 or worse)": a cost is negative.
    out << pentova::format(
               pentova::tr("Decisions with a choice: %1$s per game, %2$s%% of them not the best "
                           "(%3$s or worse)"),
               number(static_cast<double>(s.decisions) / games).c_str(),
               number(kPercent * static_cast<double>(s.costs.count()) / decisions).c_str(),
               DecisionText::loss(ErrorClass::kBestBelow, kDecimals).c_str())
        << "\n";
    out << pentova::tr("Cost of a decision that was not the best, by quantile:") << "\n";
    quantiles(out, s.costs);
    out << pentova::tr("Decisions by class:");
    for (int k = 0; k < ErrorClass::kCount; ++k)
        out << " " << ErrorClass::name(static_cast<ErrorClass::Kind>(k)) << " "
            << kPercent * static_cast<double>(s.classes[k]) / decisions << "%";
    out << "\n"
        << pentova::format(pentova::tr("Decision loss of a game: mean %s, by quantile:"),
                           DecisionText::loss(s.lossSum / games, kDecimals).c_str())
        << "\n";
    quantiles(out, s.losses);
    out << pentova::tr("Games by rating:");
    for (int k = 0; k < GameRating::kCount; ++k)
        out << " " << GameRating::name(static_cast<GameRating::Level>(k)) << " "
            << kPercent * static_cast<double>(s.ratings[k]) / games << "%";
    out << "\n";
    out.flags(flags);
}
