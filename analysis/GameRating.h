#ifndef PENTOVA_ANALYSIS_GAMERATING_H
#define PENTOVA_ANALYSIS_GAMERATING_H

#include <array>
#include <string_view>

namespace pentova::analysis {

// A game rated by its decision loss, the sum of its decisions' costs. Each
// level is the play of a simulated player (docs/analysis.md); the bounds lie
// between the median losses of neighbouring players, on a log scale.
class GameRating {
public:
    enum Level { Flawless, Expert, Strong, Fair, Casual, Beginner };
    static constexpr int kCount = Beginner + 1;
    // A game below kBelow[level] points of loss rates at least `level`.
    static constexpr std::array<double, kCount - 1> kBelow{1.0, 4.0, 12.0, 30.0, 75.0};

    static Level of(double loss);
    // "Flawless" ... "Beginner".
    static std::string_view name(Level level);
};

}  // namespace pentova::analysis

#endif
