/*
 * Feeds rand() from one process-wide script: the push functions append to a queue and next() takes
 * from its front. The fallback generator's state and the draw count live in the same script, so
 * reset() restarts everything by replacing it whole.
 */
#include "ScriptedRand.h"

#include <deque>

namespace {

constexpr uint32_t kFallbackSeed = 12345;
constexpr uint32_t kLcgMultiplier = 1103515245;
constexpr uint32_t kLcgIncrement = 12345;
constexpr int kFallbackShift = 1;  // keeps the value non-negative

struct Script {
    std::deque<int> queue;
    int64_t draws = 0;
    uint32_t fallback = kFallbackSeed;
};

Script& script() {
    static Script s;
    return s;
}

}  // namespace

void ScriptedRand::reset() { script() = Script{}; }

void ScriptedRand::push_values(std::initializer_list<int> values) {
    for (int v : values) script().queue.push_back(v);
}

void ScriptedRand::push_faces(std::initializer_list<int> faces) {
    for (int f : faces) push_face(f);
}

// Faces start at 1 and raw values at 0, so face 6 is queued as 5.
void ScriptedRand::push_face(int face) { script().queue.push_back(face - 1); }

int64_t ScriptedRand::draws() { return script().draws; }

int64_t ScriptedRand::pending() { return static_cast<int64_t>(script().queue.size()); }

int ScriptedRand::next() {
    Script& s = script();
    ++s.draws;
    if (s.queue.empty()) {
        // Unsigned arithmetic wraps at 2^32, so the overflow here is well defined.
        s.fallback = s.fallback * kLcgMultiplier + kLcgIncrement;
        return static_cast<int>(s.fallback >> kFallbackShift);
    }
    const int v = s.queue.front();
    s.queue.pop_front();
    return v;
}

// Interposes over the C library's rand for the whole test executable.
extern "C" int rand() noexcept { return ScriptedRand::next(); }
