#ifndef PENTOVA_MODEL_CATEGORYTABLE_H
#define PENTOVA_MODEL_CATEGORYTABLE_H

#include <cstdint>
#include <string_view>

#include "dicegamecore.h"

// One category of the score card: how the game enters and reads it, and its names.
struct category_entry {
    bool (dicegame::*set)();
    int32_t (dicegame::*get)() const;
    const char* name;   // after its operations: "ones", "threekind"
    const char* label;  // the board's button: "1's", "3 of a Kind"
};

// The categories in card order, for everything that drives or reads the card.
class category_table {
public:
    static const category_entry& at(int32_t category);
    // The category whose short name is exactly `name`, or -1.
    static int32_t named(std::string_view name);
};

#endif
