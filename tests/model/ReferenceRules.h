#ifndef PENTOVA_TESTS_MODEL_REFERENCERULES_H
#define PENTOVA_TESTS_MODEL_REFERENCERULES_H

#include <cstdint>

#include "GameProbe.h"

// The scoring rules written a second way, from the sorted faces, to check the
// model against over every combination of faces.
class ReferenceRules {
public:
    // Length of the longest block of equal faces.
    static int longest_group(Faces faces);
    // Length of the longest chain of consecutive distinct faces.
    static int longest_run(Faces faces);
    // Two groups, one of three and one of two different faces.
    static bool full_house(Faces faces);
    static int32_t score(int32_t category, const Faces& faces);
};

#endif
