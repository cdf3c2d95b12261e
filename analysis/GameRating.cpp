#include "GameRating.h"

#include "Translate.h"

namespace pentova::analysis {

GameRating::Level GameRating::of(double loss) {
    // The first bound above the loss decides: 4.0 is not below 1.0 or 4.0 but is below 12.0, so
    // Strong.
    for (int level = 0; level < kCount - 1; ++level)
        if (loss < kBelow[level]) return static_cast<Level>(level);
    return Beginner;
}

std::string_view GameRating::name(Level level) {
    // TRANSLATORS: a game's rating, from the best to the weakest play.
    static constexpr std::array<const char*, kCount> kNames{
        noopc("rating", "Flawless"), noopc("rating", "Expert"), noopc("rating", "Strong"),
        noopc("rating", "Fair"),     noopc("rating", "Casual"), noopc("rating", "Beginner")};
    return level >= 0 && level < kCount ? trc("rating", kNames[level]) : "";
}

}  // namespace pentova::analysis
