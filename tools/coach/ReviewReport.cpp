/*
 * Writes a reviewed game as plain text to the given stream: a heading, one line for each decision,
 * then the totals. The numbers come ready from the record and the review; this code rounds,
 * pluralises and words them. The helpers build strings on streams of their own, so the caller's
 * number format stays unchanged.
 */
#include "ReviewReport.h"

#include <iomanip>
#include <sstream>
#include <string>

#include "DecisionText.h"

namespace {

using pentova::analysis::DecisionText;
using pentova::analysis::ErrorClass;
using pentova::analysis::GameRating;

constexpr int kDecimals = 2;

std::string figure(double v) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(kDecimals) << v;
    return s.str();
}

// A count of 1 keeps the noun as it is, and so does "best", which takes no plural: 3 gives "3
// best", "3 inaccuracies" or "3 decisions".
std::string counted(int n, std::string_view one) {
    std::string s = std::to_string(n) + " " + std::string(one);
    if (n == 1 || one == "best") return s;
    return one == "inaccuracy" ? s.substr(0, s.size() - 1) + "ies" : s + "s";
}

// "Strong (decision loss 4 to 12)"
std::string ratingText(GameRating::Level level) {
    std::string s(GameRating::name(level));
    auto bound = [](double v) {
        std::ostringstream o;
        o << v;
        return o.str();
    };
    // kBelow[i] is the upper limit of level i, so the lowest level has no lower bound to print and
    // the last has no upper one.
    if (level == 0) return s + " (decision loss below " + bound(GameRating::kBelow[0]) + ")";
    if (level == GameRating::kCount - 1)
        return s + " (decision loss " + bound(GameRating::kBelow[level - 1]) + " or more)";
    return s + " (decision loss " + bound(GameRating::kBelow[level - 1]) + " to " +
           bound(GameRating::kBelow[level]) + ")";
}

}  // namespace

void ReviewReport::print(std::ostream& out, const pentova::analysis::GameRecord& record,
                         const pentova::analysis::GameReview& review) {
    out << "Game of " << record.date() << ": final score " << review.finalScore() << "\n";
    for (const auto& d : review.decisions()) {
        out << DecisionText::summary(d);
        if (d.kind != ErrorClass::Best) out << " (" << ErrorClass::name(d.kind) << ")";
        out << "\n";
    }
    const auto counts = review.classCounts();
    out << "Start expectation: " << figure(review.startExpectation()) << "\n";
    out << "Decision loss: " << figure(review.decisionLoss()) << " in "
        << counted(static_cast<int>(review.decisions().size()), "decision") << " (";
    for (int k = 0; k < ErrorClass::kCount; ++k)
        out << (k ? ", " : "") << counted(counts[k], ErrorClass::name(ErrorClass::Kind(k)));
    out << ")\n";
    // The plus is added by hand for gains; a negative figure brings its own minus.
    out << "Luck: " << (review.luck() > 0 ? "+" : "") << figure(review.luck())
        << " (final score - start expectation + decision loss)\n";
    out << "Rating: " << ratingText(review.rating()) << "\n";
}
