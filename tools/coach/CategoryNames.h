#ifndef PENTOVA_COACH_CATEGORYNAMES_H
#define PENTOVA_COACH_CATEGORYNAMES_H

#include <string_view>

// The categories' names on the command line, after their scoring operations.
class CategoryNames {
public:
    static std::string_view name(int category);
    // The category of a name, or -1.
    static int find(std::string_view name);
};

#endif
