#include "CategoryNames.h"

#include <array>

#include "dicegamecore.h"

namespace {
constexpr std::array<std::string_view, kCategoryCount> kNames{
    "ones",     "twos",      "threes",     "fours",      "fives",  "sixes",    "threekind",
    "fourkind", "fullhouse", "smstraight", "lgstraight", "chance", "fivekind",
};
}  // namespace

std::string_view CategoryNames::name(int category) {
    return kNames.at(static_cast<size_t>(category));
}

int CategoryNames::find(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i);
    return -1;
}
