#ifndef PENTOVA_TESTS_SUPPORT_RAND_SCRIPTEDRAND_H
#define PENTOVA_TESTS_SUPPORT_RAND_SCRIPTEDRAND_H

// The test executable's own rand() and srand(): they replace the C library's
// at link time. rand() hands out queued values and counts every draw; once
// the queue is empty it falls back to a fixed pseudo-random sequence, so
// stray draws stay legal faces. Faces are rand() % 6 + 1. Thread-safe.
// Link the pentova_scripted_rand object library into the test executable.

#include <cstdint>
#include <initializer_list>

class ScriptedRand {
public:
    // Empties the queue, zeroes the counts and restarts the fallback sequence.
    static void Reset();
    // Queues raw generator values.
    static void PushValues(std::initializer_list<int> values);
    // Queues the values that make the game show these faces (1..6), in order.
    static void PushFaces(std::initializer_list<int> faces);
    static void PushFace(int face);
    static int64_t Draws();    // rand() calls since Reset()
    static int64_t Pending();  // queued values not drawn yet
    static int64_t Seeds();    // srand() calls since Reset()
    // The next value for rand().
    static int Next();
};

#endif
