#include "categorytable.h"

namespace {

// Rows must stay in the order of the Category enum, as at() goes by position: FULLHOUSE is 8 and
// finds set_fullhouse.
const category_entry kCategories[kCategoryCount] = {
    {&dicegame::set_ones, &dicegame::get_ones, "ones", "1's"},
    {&dicegame::set_twos, &dicegame::get_twos, "twos", "2's"},
    {&dicegame::set_threes, &dicegame::get_threes, "threes", "3's"},
    {&dicegame::set_fours, &dicegame::get_fours, "fours", "4's"},
    {&dicegame::set_fives, &dicegame::get_fives, "fives", "5's"},
    {&dicegame::set_sixes, &dicegame::get_sixes, "sixes", "6's"},
    {&dicegame::set_threekind, &dicegame::get_threekind, "threekind", "3 of a Kind"},
    {&dicegame::set_fourkind, &dicegame::get_fourkind, "fourkind", "4 of a Kind"},
    {&dicegame::set_fullhouse, &dicegame::get_fullhouse, "fullhouse", "Full House"},
    {&dicegame::set_smstraight, &dicegame::get_smstraight, "smstraight", "Sm. Straight"},
    {&dicegame::set_lgstraight, &dicegame::get_lgstraight, "lgstraight", "Lg. Straight"},
    {&dicegame::set_chance, &dicegame::get_chance, "chance", "Chance"},
    {&dicegame::set_fivekind, &dicegame::get_fivekind, "fivekind", "Pentova"},
};

}  // namespace

// Unchecked: category must be 0 to 12.
const category_entry& category_table::at(int32_t category) { return kCategories[category]; }

int32_t category_table::named(std::string_view name) {
    for (int32_t c = 0; c < kCategoryCount; ++c)
        if (name == kCategories[c].name) return c;
    return -1;
}
