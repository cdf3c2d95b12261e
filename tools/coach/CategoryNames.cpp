#include "CategoryNames.h"

#include <cctype>

#include "Translate.h"
#include "categorytable.h"

namespace {

// Lower case without spaces, dots or apostrophes: "Sm. Straight" -> "smstraight".
std::string folded(std::string_view text) {
    std::string out;
    for (char ch : text) {
        // The character functions are undefined for negative values, which a plain char may hold.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (std::isspace(c) || c == '.' || c == '\'') continue;
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

}  // namespace

std::string_view CategoryNames::name(int category) { return category_table::at(category).name; }

std::string_view CategoryNames::label(int category) { return category_table::at(category).label; }

int CategoryNames::find(std::string_view name) {
    const std::string key = folded(name);
    if (key.empty()) return -1;
    // The board's label in English or in the player's language.
    for (int c = 0; c < kCategoryCount; ++c) {
        const char* label = category_table::at(c).label;
        if (key == folded(category_table::at(c).name) || key == folded(label) ||
            key == folded(pentova::trc("category", label)))
            return c;
    }
    return -1;
}

std::string CategoryNames::list() {
    std::string out;
    for (int c = 0; c < kCategoryCount; ++c) {
        out += c ? ", " : "";
        // One entry reads '3 of a Kind' (threekind).
        out += std::string("'") + category_table::at(c).label + "' (" + category_table::at(c).name +
               ")";
    }
    return out;
}
