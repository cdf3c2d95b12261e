#ifndef PENTOVA_TESTS_MODEL_SCRIPTEDRAND_H
#define PENTOVA_TESTS_MODEL_SCRIPTEDRAND_H

#include <cstdint>
#include <initializer_list>

// The test executable's own rand(): it replaces the C library's at link time,
// hands out queued values and counts every draw. Once the queue is empty it
// falls back to a fixed pseudo-random sequence so stray draws stay legal faces.
class ScriptedRand {
public:
    static void reset();
    // Queues raw generator values.
    static void push_values(std::initializer_list<int> values);
    // Queues the values that make the model show these faces.
    static void push_faces(std::initializer_list<int> faces);
    static void push_face(int face);
    static int64_t draws();
    static int64_t pending();
    // The next value for rand().
    static int next();
};

#endif
