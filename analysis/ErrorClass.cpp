/*
 * Sorts the cost of a decision into an error class and gives each class its lower-case name.
 */
#include "ErrorClass.h"

namespace pentova::analysis {

// A bound belongs to the class above it: 0.05 is an Inaccuracy, 1.0 a Mistake, 3.0 a Blunder.
ErrorClass::Kind ErrorClass::of(double cost) {
    if (cost < kBestBelow) return Best;
    if (cost < kMistakeFrom) return Inaccuracy;
    if (cost < kBlunderFrom) return Mistake;
    return Blunder;
}

std::string_view ErrorClass::name(Kind kind) {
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

}  // namespace pentova::analysis
