#include "ReviewReport.h"

#include <string>

#include "DecisionText.h"
#include "LocalDate.h"
#include "Translate.h"

namespace {

using pentova::format;
using pentova::tr;
using pentova::trn;
using pentova::analysis::DecisionText;
using pentova::analysis::ErrorClass;
using pentova::analysis::GameRating;

// The coach's figures have a decimal more than the trainer's.
constexpr int kDecimals = 2;

// "3 mistakes".
std::string counted(int n, ErrorClass::Kind kind) {
    const unsigned long count = static_cast<unsigned long>(n);
    switch (kind) {
        case ErrorClass::Best:
            // TRANSLATORS: decisions that were the best move: "12 best".
            return format(trn("%d best", "%d best", count), n);
        case ErrorClass::Inaccuracy:
            return format(trn("%d inaccuracy", "%d inaccuracies", count), n);
        case ErrorClass::Mistake:
            return format(trn("%d mistake", "%d mistakes", count), n);
        case ErrorClass::Blunder:
            return format(trn("%d blunder", "%d blunders", count), n);
    }
    return std::to_string(n);
}

// "Strong (decision loss −4 to −12)": the bounds are losses, signed as every loss is.
std::string ratingText(GameRating::Level level) {
    const std::string s(GameRating::name(level));
    auto bound = [](double v) { return DecisionText::loss(v, 0); };
    if (level == 0)
        return format(tr("%1$s (decision loss 0 to %2$s)"), s.c_str(),
                      bound(GameRating::kBelow[0]).c_str());
    if (level == GameRating::kCount - 1)
        return format(tr("%1$s (decision loss %2$s or worse)"), s.c_str(),
                      bound(GameRating::kBelow[level - 1]).c_str());
    return format(tr("%1$s (decision loss %2$s to %3$s)"), s.c_str(),
                  bound(GameRating::kBelow[level - 1]).c_str(),
                  bound(GameRating::kBelow[level]).c_str());
}

}  // namespace

void ReviewReport::print(std::ostream& out, const pentova::analysis::GameRecord& record,
                         const pentova::analysis::GameReview& review) {
    // TRANSLATORS: the review's first line: the game's date, in local time, and its score.
    out << format(tr("Game of %1$s: final score %2$d"),
                  pentova::analysis::LocalDate::shown(record.date()).c_str(), review.finalScore())
        << "\n";
    for (const auto& d : review.decisions()) {
        out << DecisionText::summary(d);
        if (d.kind != ErrorClass::Best)
            out << " " << format(tr("(%s)"), std::string(ErrorClass::name(d.kind)).c_str());
        out << "\n";
    }
    const auto counts = review.classCounts();
    out << format(tr("Start expectation: %s"),
                  DecisionText::figure(review.startExpectation(), kDecimals).c_str())
        << "\n";
    std::string classes;
    for (int k = 0; k < ErrorClass::kCount; ++k)
        classes = k ? format(tr("%1$s, %2$s"), classes.c_str(),
                             counted(counts[k], ErrorClass::Kind(k)).c_str())
                    : counted(counts[k], ErrorClass::Kind(k));
    const int decisions = static_cast<int>(review.decisions().size());
    // TRANSLATORS: "Decision loss: −12.30 in 30 decisions (25 best, 3 inaccuracies, ...)".
    out << format(trn("Decision loss: %1$s in %2$d decision (%3$s)",
                      "Decision loss: %1$s in %2$d decisions (%3$s)", decisions),
                  DecisionText::loss(review.decisionLoss(), kDecimals).c_str(), decisions,
                  classes.c_str())
        << "\n";
    // TRANSLATORS: the decision loss is negative, so taking it away adds what it lost.
    out << format(tr("Luck: %s (final score − start expectation − decision loss)"),
                  DecisionText::luck(review.luck(), kDecimals).c_str())
        << "\n";
    out << format(tr("Rating: %s"), ratingText(review.rating()).c_str()) << "\n";
}
