#ifndef PENTOVA_TESTS_SUPPORT_ENGINE_TESTENGINE_H
#define PENTOVA_TESTS_SUPPORT_ENGINE_TESTENGINE_H

// The exact engine the tests judge by, on the cache file the trainer tests
// build once (TRAINER_TEST_CACHE): one per test program, loaded when first
// asked.
#include "Advisor.h"

inline pentova::strategy::Advisor& TestEngine() {
    static pentova::strategy::Advisor advisor([] {
        pentova::strategy::Advisor::Options o;
        o.cachePath = TRAINER_TEST_CACHE;
        return o;
    }());
    return advisor;
}

#endif
