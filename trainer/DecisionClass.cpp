/*
 * Sorts a decision's cost into four classes by fixed thresholds and gives each class its word.
 */
#include "DecisionClass.h"

namespace {

// Below this a cost shows as 0.0: as good as the best.
constexpr double kBestBelow = 0.05;
constexpr double kMistakeFrom = 1.0;
constexpr double kBlunderFrom = 3.0;

}  // namespace

// Each threshold opens the worse class: 0.05 is an inaccuracy, 1.0 a mistake, 3.0 a blunder. A
// negative cost counts as best.
DecisionClass::Kind DecisionClass::of(double cost) {
    if (cost < kBestBelow) return Best;
    if (cost < kMistakeFrom) return Inaccuracy;
    if (cost < kBlunderFrom) return Mistake;
    return Blunder;
}

std::string DecisionClass::name(Kind kind) {
    switch (kind) {
        case Best:
            return "best";
        case Inaccuracy:
            return "inaccuracy";
        case Mistake:
            return "mistake";
        case Blunder:
            return "blunder";
    }
    return "";
}
