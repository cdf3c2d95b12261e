#ifndef PENTOVA_TESTS_BOARD_SCRIPTEDRAND_H
#define PENTOVA_TESTS_BOARD_SCRIPTEDRAND_H

// The test executable replaces the C library's rand and srand so that the
// faces the board shows are chosen by the test. Faces are rand() % 6 + 1.
#include <cstdint>
#include <initializer_list>

namespace scripted_rand {

// Queues faces (1..6) to come out of the next draws, in order.
void QueueFaces(std::initializer_list<int> faces);
// Draws with nothing queued come from a fixed sequence of the test's own.
void Reset();
// rand calls so far.
uint64_t Draws();
// srand calls so far.
uint64_t Seeds();

}  // namespace scripted_rand

#endif
