/*
 * Hands queued values to callers of rand in order, then falls back to a small generator that
 * repeats the same sequence after each Reset. One mutex guards the queue, both counters and the
 * generator's state, so calls from different threads don't race. Each draw is counted, whichever
 * source it came from.
 */
#include "ScriptedRand.h"

#include <deque>
#include <mutex>

namespace {

std::mutex lock;
std::deque<int> queued;
uint64_t draws = 0;
uint64_t seeds = 0;
uint32_t fallback = 12345;

}  // namespace

extern "C" int rand() {
    std::lock_guard<std::mutex> guard(lock);
    ++draws;
    if (!queued.empty()) {
        const int value = queued.front();
        queued.pop_front();
        return value;
    }
    fallback = fallback * 1103515245u + 12345u;
    return static_cast<int>((fallback >> 16) & 0x7fff);
}

// The seed is ignored: reseeding changes neither the queue nor the fallback sequence.
extern "C" void srand(unsigned) {
    std::lock_guard<std::mutex> guard(lock);
    ++seeds;
}

namespace scripted_rand {

void QueueFaces(std::initializer_list<int> faces) {
    std::lock_guard<std::mutex> guard(lock);
    // Stored one lower because the game computes rand() % 6 + 1: a 6 is queued as 5 and comes out
    // as 6.
    for (int face : faces) queued.push_back(face - 1);
}

void Reset() {
    std::lock_guard<std::mutex> guard(lock);
    queued.clear();
    draws = 0;
    seeds = 0;
    fallback = 12345;
}

uint64_t Draws() {
    std::lock_guard<std::mutex> guard(lock);
    return draws;
}

uint64_t Seeds() {
    std::lock_guard<std::mutex> guard(lock);
    return seeds;
}

}  // namespace scripted_rand
