// Writes the score card's category labels as calls xgettext reads, so the
// template has them while model/ keeps them, untranslated, in one place.
#include <cstdio>

#include "categorytable.h"

int main() {
    std::printf("// Generated from the category table.\n");
    for (int c = 0; c < kCategoryCount; ++c)
        std::printf("pentova::trc(\"category\", \"%s\");\n", category_table::at(c).label);
    return 0;
}
