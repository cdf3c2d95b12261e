#include "CoachReport.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "CategoryNames.h"
#include "TurnPlan.h"

namespace {

using pentova::strategy::Choice;

constexpr int kBucket = 10;
constexpr int kBarWidth = 50;
constexpr double kPercent = 100.0;

std::string describe(const Choice& c, const std::array<int, kDiceCount>& faces) {
    std::ostringstream s;
    if (c.kind == Choice::Kind::Score) {
        s << "enter " << CategoryNames::name(c.category) << " for " << c.points;
        if (c.bonus) s << " (+" << c.bonus << " bonus)";
        return s.str();
    }
    std::string kept, which;
    int rolled = 0;
    for (int d = 0; d < kDiceCount; ++d) {
        if (c.hold[d]) {
            kept += (kept.empty() ? "" : " ") + std::to_string(faces[d]);
            which += (which.empty() ? "" : " ") + std::to_string(d + 1);
        } else {
            ++rolled;
        }
    }
    if (kept.empty()) return "roll all five dice";
    s << "hold " << kept << " (dice " << which << "), roll " << rolled
      << (rolled == 1 ? " die" : " dice");
    return s.str();
}

}  // namespace

void CoachReport::advice(std::ostream& out, const CoachRequest& r,
                         const pentova::strategy::StrategyTable& table) {
    const int upper = std::min(r.upperSum(), kUpperBonusThreshold);
    const int points = r.pointsSoFar();
    out << std::fixed << std::setprecision(2);
    if (r.used == 0 && !r.dice) {
        out << "Expected final score of a new game: " << std::setprecision(6) << table.newGame()
            << "\n";
        return;
    }
    int usedCount = 0;
    for (int c = 0; c < kCategoryCount; ++c) usedCount += (r.used >> c) & 1;
    out << "Card: " << usedCount << " of " << kCategoryCount << " categories used, " << points
        << " points";
    if (r.upperSum() >= kUpperBonusThreshold)
        out << " (bonus earned)";
    else
        out << " (upper " << r.upperSum() << ", " << kUpperBonusThreshold - r.upperSum()
            << " short of the bonus)";
    out << "\n";
    if (r.used == pentova::strategy::kFullMask) {
        out << "Game over: final score " << points << "\n";
        return;
    }
    if (!r.dice) {
        out << "Expected final score: " << points + table.value(r.used, upper) << "\n";
        return;
    }
    const std::array<int, kDiceCount>& faces = *r.dice;
    out << "Dice:";
    for (int f : faces) out << " " << f;
    out << " after roll " << r.rolls << " of " << kRollsPerTurn << "\n";

    const pentova::strategy::TurnPlan plan(table, r.used, upper);
    const std::vector<Choice> choices = plan.choices(faces, r.rolls);
    std::vector<std::string> names;
    size_t width = 0;
    const size_t shown = std::min(choices.size(), static_cast<size_t>(r.top) + 1);
    for (size_t i = 0; i < shown; ++i) {
        names.push_back(describe(choices[i], faces));
        width = std::max(width, names.back().size());
    }
    out << "Best: " << names[0] << ", expected final score " << points + choices[0].expected
        << "\n";
    if (shown > 1) out << "Alternatives:\n";
    for (size_t i = 1; i < shown; ++i)
        out << "  " << std::left << std::setw(static_cast<int>(width)) << names[i] << std::right
            << "  " << points + choices[i].expected << "\n";
}

void CoachReport::simulation(std::ostream& out, const SimulationSummary& s, double expected,
                             uint32_t seed) {
    const double n = static_cast<double>(s.finals.size());
    double sum = 0.0;
    for (int v : s.finals) sum += v;
    const double mean = sum / n;
    double squares = 0.0;
    for (int v : s.finals) squares += (v - mean) * (v - mean);
    const double sd = s.finals.size() > 1 ? std::sqrt(squares / (n - 1)) : 0.0;
    const double error = sd / std::sqrt(n);

    out << std::fixed << std::setprecision(2);
    out << "Games: " << s.finals.size() << " (seed " << seed << ")\n";
    out << "Mean final score: " << mean << " (standard error " << error << "; table expects "
        << std::setprecision(4) << expected << std::setprecision(2) << ")\n";
    out << "Standard deviation: " << sd << "\n";
    out << "Upper bonus: " << kPercent * static_cast<double>(s.bonusGames) / n << "% of games\n";
    out << "Five of a kind (50): " << kPercent * static_cast<double>(s.fiveKindGames) / n
        << "% of games\n";

    const auto [lo, hi] = std::minmax_element(s.finals.begin(), s.finals.end());
    const int first = *lo / kBucket;
    std::vector<int64_t> buckets(static_cast<size_t>(*hi / kBucket - first + 1));
    for (int v : s.finals) ++buckets[static_cast<size_t>(v / kBucket - first)];
    const int64_t most = *std::max_element(buckets.begin(), buckets.end());
    out << "Final scores:\n";
    for (size_t b = 0; b < buckets.size(); ++b) {
        const int from = (first + static_cast<int>(b)) * kBucket;
        const int bar = static_cast<int>(buckets[b] * kBarWidth / most);
        out << std::setw(4) << from << "-" << std::left << std::setw(4) << from + kBucket - 1
            << std::right << " " << std::setw(8) << buckets[b] << " "
            << std::string(static_cast<size_t>(bar), '#') << "\n";
    }
}
