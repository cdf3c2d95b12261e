#include "CoachReport.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "CategoryNames.h"
#include "DecisionText.h"
#include "scorerules.h"

namespace {

using pentova::strategy::Action;
using pentova::strategy::Advice;
using pentova::strategy::Rules;

constexpr int kBucket = 10;
constexpr int kBarWidth = 50;
constexpr double kPercent = 100.0;
constexpr int kDecimals = 2;

std::string score(double v) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(kDecimals) << v;
    return s.str();
}

// Holds are spelled by the reviews' own text, as the trainer spells them:
// "hold 4 3, roll 3 dice".
std::string holdText(const std::array<bool, kDiceCount>& hold,
                     const pentova::strategy::BoardState& at) {
    Action roll;
    roll.hold = hold;
    return pentova::analysis::DecisionText::advice(roll, at);
}

std::string enterText(const pentova::strategy::CategoryOption& o) {
    std::string s = "enter " + std::string(CategoryNames::label(o.category)) + " (" +
                    std::to_string(o.points) + ")";
    if (o.bonus) s += " with the bonus of " + std::to_string(o.bonus);
    return s;
}

const char* rulesText(Rules rules) {
    return rules == Rules::Carry ? "the game's own (held dice keep their faces into a new turn)"
                                 : "every turn rolls all five dice";
}

void card(std::ostream& out, const CoachRequest& r) {
    out << "Card: " << r.usedCount() << " of " << kCategoryCount << " categories used, "
        << r.pointsSoFar() << " points";
    if (score_rules::upper_bonus(r.upperSum()) > 0)
        out << " (bonus earned)";
    else
        out << " (upper " << r.upperSum() << ", " << kUpperBonusThreshold - r.upperSum()
            << " short of the bonus)";
    out << "\n";
}

struct Line {
    std::string text;
    double expected;
};

void options(std::ostream& out, const CoachRequest& r, const std::string& best, double expected,
             std::vector<Line> rest) {
    out << "Best: " << best << ", expected final score " << score(expected) << "\n";
    if (rest.size() > static_cast<size_t>(r.top)) rest.resize(static_cast<size_t>(r.top));
    if (rest.empty()) return;
    size_t width = 0;
    for (const Line& l : rest) width = std::max(width, l.text.size());
    out << "Alternatives:\n";
    for (const Line& l : rest)
        out << "  " << std::left << std::setw(static_cast<int>(width)) << l.text << std::right
            << "  " << score(l.expected) << "\n";
}

std::string bestText(const Advice& a, const pentova::strategy::BoardState& at) {
    switch (a.best.kind) {
        case Action::Kind::Score:
            for (const auto& o : a.categories)
                if (o.category == a.best.category) return enterText(o);
            return {};
        case Action::Kind::Roll:
            return holdText(a.best.hold, at);
        case Action::Kind::NewGame:
            return "New Game";
    }
    return {};
}

// Every option but the best one, best first.
std::vector<Line> others(const Advice& a, const pentova::strategy::BoardState& at) {
    std::vector<Line> lines;
    for (const auto& o : a.categories)
        if (!(a.best.kind == Action::Kind::Score && o.category == a.best.category))
            lines.push_back({enterText(o), o.expected});
    bool bestHoldSkipped = a.best.kind != Action::Kind::Roll;
    for (const auto& h : a.holds) {
        if (!bestHoldSkipped && h.hold == a.best.hold) {
            bestHoldSkipped = true;
            continue;
        }
        lines.push_back({holdText(h.hold, at), h.expected});
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& x, const Line& y) { return x.expected > y.expected; });
    return lines;
}

}  // namespace

void CoachReport::advice(std::ostream& out, const CoachRequest& r,
                         pentova::strategy::Advisor& advisor) {
    const pentova::strategy::BoardState& s = r.state;
    out << "Rules: " << rulesText(r.rules) << "\n";
    if (!r.diceGiven && r.usedCount() == 0) {
        // Nothing but the card: the faces a new game starts with are unseen.
        pentova::strategy::BoardState fresh = s;
        fresh.facesVisible = false;
        const Advice a = advisor.advise(fresh);
        out << "Expected final score of a new game: " << score(a.freshGame) << "\n";
        return;
    }
    card(out, r);
    const bool over = r.usedCount() == kCategoryCount;
    if (!r.diceGiven) {
        if (over) {
            out << "Game over: final score " << r.pointsSoFar() << "\n";
            return;
        }
        pentova::strategy::BoardState unseen = s;
        unseen.facesVisible = false;
        const Advice a = advisor.advise(unseen);
        out << "Expected final score: " << score(a.expected);
        if (r.rules == Rules::Carry)
            out << " (rolling all five dice first; give --dice and --rolls 0 to hold some)";
        out << "\n";
        return;
    }
    const Advice a = advisor.advise(s);
    out << "Dice:";
    for (int f : s.faces) out << " " << f;
    if (over)
        out << ", " << s.rolls << " of " << kRollsPerTurn << " rolls made since the game ended\n";
    else if (s.rolls == 0)
        out << " showing, before the first roll\n";
    else
        out << " after roll " << s.rolls << " of " << kRollsPerTurn << "\n";
    if (over) {
        out << "Game over: final score " << r.pointsSoFar() << "\n";
        options(out, r, bestText(a, s) + " (for the next game)", a.best.expected, others(a, s));
        out << "New Game now: expected final score " << score(a.newGame) << "\n";
        return;
    }
    options(out, r, bestText(a, s), a.best.expected, others(a, s));
    if (r.rules == Rules::Carry && s.rolls == 0)
        out << "New Game now: expected final score " << score(a.newGame) << "\n";
}

void CoachReport::simulation(std::ostream& out, const SimulationSummary& s, uint32_t seed,
                             Rules rules) {
    const double n = static_cast<double>(s.games);
    int64_t sum = 0;
    int lo = kMaxGrandTotal, hi = 0;
    for (int v = 0; v <= kMaxGrandTotal; ++v) {
        if (!s.finals[v]) continue;
        sum += s.finals[v] * v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    const double mean = static_cast<double>(sum) / n;
    double squares = 0.0;
    for (int v = 0; v <= kMaxGrandTotal; ++v)
        squares += static_cast<double>(s.finals[v]) * (v - mean) * (v - mean);
    const double sd = s.games > 1 ? std::sqrt(squares / (n - 1)) : 0.0;
    const double error = sd / std::sqrt(n);
    const double expected = s.expectedSum / n;
    auto percent = [n](int64_t k) { return score(kPercent * static_cast<double>(k) / n); };

    out << "Games: " << s.games << " (seed " << seed << ")\n";
    out << "Mean final score: " << score(mean) << " (standard error " << score(error)
        << "; exact expectation " << score(expected) << ")\n";
    if (rules == Rules::Carry && s.games > 0)
        out << "  (a new program's game expects " << score(s.firstExpected)
            << "; every later one starts from the faces the game before left)\n";
    out << "Standard deviation: " << score(sd) << "\n";
    out << "Upper bonus: " << percent(s.bonusGames) << "% of games\n";
    out << "Pentova (50): " << percent(s.fiveKindGames) << "% of games\n";
    const double turns = n * kCategoryCount;
    out << "Holds before the first roll: "
        << score(kPercent * static_cast<double>(s.carryTurns) / turns) << "% of turns, in "
        << percent(s.carryGames) << "% of games\n";

    const int first = lo / kBucket;
    std::vector<int64_t> buckets(static_cast<size_t>(hi / kBucket - first + 1));
    for (int v = lo; v <= hi; ++v) buckets[static_cast<size_t>(v / kBucket - first)] += s.finals[v];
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
