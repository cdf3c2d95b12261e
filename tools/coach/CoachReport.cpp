#include "CoachReport.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "CategoryNames.h"
#include "DecisionText.h"
#include "Translate.h"
#include "scorerules.h"

namespace {

using pentova::format;
using pentova::tr;
using pentova::trn;
using pentova::strategy::Action;
using pentova::strategy::Advice;
using pentova::strategy::Rules;

// Width of a histogram bucket in points: a final score of 237 falls in bucket 23, printed as
// 230-239.
constexpr int kBucket = 10;
constexpr int kBarWidth = 50;
constexpr double kPercent = 100.0;
constexpr int kDecimals = 2;

// Formats in a stream of its own, so the fixed notation and the precision don't stick to the
// caller's stream.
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
    const std::string entry =
        format(tr("%1$s (%2$d)"), pentova::analysis::DecisionText::label(o.category), o.points);
    if (!o.bonus) return format(tr("enter %s"), entry.c_str());
    // TRANSLATORS: "enter 6's (24) with the bonus of 35".
    return format(tr("enter %1$s with the bonus of %2$d"), entry.c_str(), o.bonus);
}

const char* rulesText(Rules rules) {
    return rules == Rules::Carry ? tr("the game's own (held dice keep their faces into a new turn)")
                                 : tr("every turn rolls all five dice");
}

void card(std::ostream& out, const CoachRequest& r) {
    // TRANSLATORS: "Card: 4 of 13 categories used, 61 points".
    out << format(trn("Card: %1$d of %2$d categories used, %3$d point",
                      "Card: %1$d of %2$d categories used, %3$d points", r.pointsSoFar()),
                  r.usedCount(), kCategoryCount, r.pointsSoFar());
    if (score_rules::upper_bonus(r.upperSum()) > 0)
        out << " " << tr("(bonus earned)");
    else
        out << " "
            << format(tr("(upper %1$d, %2$d short of the bonus)"), r.upperSum(),
                      kUpperBonusThreshold - r.upperSum());
    out << "\n";
}

// One alternative: the printed text, and the expected score it is ranked by.
struct Line {
    std::string text;
    double expected;
};

void options(std::ostream& out, const CoachRequest& r, const std::string& best, double expected,
             std::vector<Line> rest) {
    out << format(tr("Best: %1$s, expected final score %2$s"), best.c_str(),
                  score(expected).c_str())
        << "\n";
    if (rest.size() > static_cast<size_t>(r.top)) rest.resize(static_cast<size_t>(r.top));
    if (rest.empty()) return;
    size_t width = 0;
    for (const Line& l : rest) width = std::max(width, l.text.size());
    out << tr("Alternatives:") << "\n";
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
            return tr("New Game");
    }
    return {};
}

// Every option but the best one, best first.
std::vector<Line> others(const Advice& a, const pentova::strategy::BoardState& at) {
    std::vector<Line> lines;
    for (const auto& o : a.categories)
        if (!(a.best.kind == Action::Kind::Score && o.category == a.best.category))
            lines.push_back({enterText(o), o.expected});
    // Starts as true when the best move isn't a roll, so that no hold is left out, even one that
    // equals the hold array of the best action. For a roll, only the first match is skipped.
    bool bestHoldSkipped = a.best.kind != Action::Kind::Roll;
    for (const auto& h : a.holds) {
        if (!bestHoldSkipped && h.hold == a.best.hold) {
            bestHoldSkipped = true;
            continue;
        }
        lines.push_back({holdText(h.hold, at), h.expected});
    }
    // Stable, so options with equal expectations keep their order: categories before holds.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& x, const Line& y) { return x.expected > y.expected; });
    return lines;
}

}  // namespace

pentova::Result<> CoachReport::advice(std::ostream& out, const CoachRequest& r,
                                      pentova::strategy::Advisor& advisor) {
    const pentova::strategy::BoardState& s = r.state;
    out << format(tr("Rules: %s"), rulesText(r.rules)) << "\n";
    if (!r.diceGiven && r.usedCount() == 0) {
        // Nothing but the card: the faces a new game starts with are unseen.
        pentova::strategy::BoardState fresh = s;
        fresh.facesVisible = false;
        const pentova::Result<Advice> a = advisor.advise(fresh);
        if (!a) return tl::unexpected(a.error());
        out << format(tr("Expected final score of a new game: %s"), score(a->freshGame).c_str())
            << "\n";
        return {};
    }
    card(out, r);
    const bool over = r.usedCount() == kCategoryCount;
    if (!r.diceGiven) {
        if (over) {
            out << format(tr("Game over: final score %d"), r.pointsSoFar()) << "\n";
            return {};
        }
        pentova::strategy::BoardState unseen = s;
        unseen.facesVisible = false;
        const pentova::Result<Advice> a = advisor.advise(unseen);
        if (!a) return tl::unexpected(a.error());
        out << format(tr("Expected final score: %s"), score(a->expected).c_str());
        if (r.rules == Rules::Carry)
            out << " "
                << tr("(rolling all five dice first; give --dice and --rolls 0 to hold some)");
        out << "\n";
        return {};
    }
    const pentova::Result<Advice> advice = advisor.advise(s);
    if (!advice) return tl::unexpected(advice.error());
    const Advice& a = *advice;
    std::string faces;
    for (int f : s.faces) faces += (faces.empty() ? "" : " ") + std::to_string(f);
    if (over)
        out << format(trn("Dice: %1$s, %2$d of %3$d roll made since the game ended",
                          "Dice: %1$s, %2$d of %3$d rolls made since the game ended", s.rolls),
                      faces.c_str(), s.rolls, kRollsPerTurn)
            << "\n";
    else if (s.rolls == 0)
        out << format(tr("Dice: %s showing, before the first roll"), faces.c_str()) << "\n";
    else
        out << format(tr("Dice: %1$s after roll %2$d of %3$d"), faces.c_str(), s.rolls,
                      kRollsPerTurn)
            << "\n";
    const std::string newGame =
        format(tr("New Game now: expected final score %s"), score(a.newGame).c_str());
    if (over) {
        out << format(tr("Game over: final score %d"), r.pointsSoFar()) << "\n";
        options(out, r, format(tr("%s (for the next game)"), bestText(a, s).c_str()),
                a.best.expected, others(a, s));
        out << newGame << "\n";
        return {};
    }
    options(out, r, bestText(a, s), a.best.expected, others(a, s));
    if (r.rules == Rules::Carry && s.rolls == 0) out << newGame << "\n";
    return {};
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

    out << format(tr("Games: %1$lld (seed %2$u)"), static_cast<long long>(s.games),
                  static_cast<unsigned>(seed))
        << "\n";
    out << format(tr("Mean final score: %1$s (standard error %2$s; exact expectation %3$s)"),
                  score(mean).c_str(), score(error).c_str(), score(expected).c_str())
        << "\n";
    if (rules == Rules::Carry && s.games > 0)
        out << "  "
            << format(tr("(a new program's game expects %s; every later one starts from the faces "
                         "the game before left)"),
                      score(s.firstExpected).c_str())
            << "\n";
    out << format(tr("Standard deviation: %s"), score(sd).c_str()) << "\n";
    out << format(tr("Upper bonus: %s%% of games"), percent(s.bonusGames).c_str()) << "\n";
    out << format(tr("%1$s (50): %2$s%% of games"),
                  pentova::analysis::DecisionText::label(FIVEKIND),
                  percent(s.fiveKindGames).c_str())
        << "\n";
    const double turns = n * kCategoryCount;
    out << format(tr("Holds before the first roll: %1$s%% of turns, in %2$s%% of games"),
                  score(kPercent * static_cast<double>(s.carryTurns) / turns).c_str(),
                  percent(s.carryGames).c_str())
        << "\n";

    const int first = lo / kBucket;
    std::vector<int64_t> buckets(static_cast<size_t>(hi / kBucket - first + 1));
    for (int v = lo; v <= hi; ++v) buckets[static_cast<size_t>(v / kBucket - first)] += s.finals[v];
    const int64_t most = *std::max_element(buckets.begin(), buckets.end());
    out << tr("Final scores:") << "\n";
    for (size_t b = 0; b < buckets.size(); ++b) {
        const int from = (first + static_cast<int>(b)) * kBucket;
        const int bar = static_cast<int>(buckets[b] * kBarWidth / most);
        out << std::setw(4) << from << "-" << std::left << std::setw(4) << from + kBucket - 1
            << std::right << " " << std::setw(8) << buckets[b] << " "
            << std::string(static_cast<size_t>(bar), '#') << "\n";
    }
}
