#ifndef PENTOVA_ANALYSIS_ERRORCLASS_H
#define PENTOVA_ANALYSIS_ERRORCLASS_H

#include <string_view>

namespace pentova::analysis {

// A decision classed by its cost, the expected final points given away
// against the best move. The thresholds come from simulated imperfect play
// (docs/analysis.md): an inaccuracy is the size of error a strong player
// makes, a blunder one a fair player makes in fewer than one of 20 errors.
class ErrorClass {
public:
    enum Kind { Best, Inaccuracy, Mistake, Blunder };
    static constexpr int kCount = Blunder + 1;
    // Below this the cost shows as 0.0 at one decimal: as good as the best.
    static constexpr double kBestBelow = 0.05;
    static constexpr double kMistakeFrom = 1.0;
    static constexpr double kBlunderFrom = 3.0;

    static Kind of(double cost);
    // "best", "inaccuracy", "mistake", "blunder".
    static std::string_view name(Kind kind);
    // The same where a column or a key is narrow ("Patzer" for the German
    // "grober Fehler").
    static std::string_view narrowName(Kind kind);
};

}  // namespace pentova::analysis

#endif
