/*
 * Rates a game by the points its decisions lost, and names the rating.
 */
#include "GameRating.h"

namespace pentova::analysis {

GameRating::Level GameRating::of(double loss) {
    // The first bound above the loss decides: 4.0 is not below 1.0 or 4.0 but is below 12.0, so
    // Strong.
    for (int level = 0; level < kCount - 1; ++level)
        if (loss < kBelow[level]) return static_cast<Level>(level);
    return Beginner;
}

std::string_view GameRating::name(Level level) {
    static constexpr std::array<std::string_view, kCount> kNames{"Flawless", "Expert", "Strong",
                                                                 "Fair",     "Casual", "Beginner"};
    return level >= 0 && level < kCount ? kNames[level] : "";
}

}  // namespace pentova::analysis
