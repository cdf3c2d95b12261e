#include "ErrorClass.h"

#include "Translate.h"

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
            return trc("decision", "best");
        case Inaccuracy:
            return trc("decision", "inaccuracy");
        case Mistake:
            return trc("decision", "mistake");
        case Blunder:
            return trc("decision", "blunder");
    }
    return "";
}

std::string_view ErrorClass::narrowName(Kind kind) {
    switch (kind) {
        case Best:
            return trc("decision, in a narrow column", "best");
        case Inaccuracy:
            return trc("decision, in a narrow column", "inaccuracy");
        case Mistake:
            return trc("decision, in a narrow column", "mistake");
        case Blunder:
            return trc("decision, in a narrow column", "blunder");
    }
    return "";
}

}  // namespace pentova::analysis
