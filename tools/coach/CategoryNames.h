#ifndef PENTOVA_COACH_CATEGORYNAMES_H
#define PENTOVA_COACH_CATEGORYNAMES_H

#include <string>
#include <string_view>

// The categories' names on the command line: the board's labels ("3 of a
// Kind", "Sm. Straight", "Pentova") or the short names after the scoring
// operations ("threekind"), case, spaces and dots forgiven.
class CategoryNames {
public:
    static std::string_view name(int category);   // short name
    static std::string_view label(int category);  // as the board shows it
    // The category of a name (short, or the board's label in English or in
    // the player's language), or -1.
    static int find(std::string_view name);
    // Every accepted spelling, for an error message.
    static std::string list();
};

#endif
