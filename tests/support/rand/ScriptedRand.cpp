/*
 * Replaces the C library's rand and srand with a generator that tests can script. Tests push
 * values into one process-wide Script, and rand takes them from the front through Next, or steps a
 * fixed sequence when none are left. One mutex guards that shared state.
 */
#include "ScriptedRand.h"

#include <deque>
#include <mutex>

namespace {

constexpr uint32_t kFallbackSeed = 12345;
constexpr uint32_t kLcgMultiplier = 1103515245;
constexpr uint32_t kLcgIncrement = 12345;
constexpr int kFallbackShift = 1;  // keeps the value non-negative

struct Script {
    std::deque<int> queue;
    int64_t draws = 0;
    int64_t seeds = 0;
    uint32_t fallback = kFallbackSeed;
};

// A function-local static is built on first use, so rand works even when called while other static
// objects are being constructed.
std::mutex& Lock() {
    static std::mutex mutex;
    return mutex;
}

Script& TheScript() {
    static Script script;
    return script;
}

}  // namespace

void ScriptedRand::Reset() {
    std::lock_guard guard(Lock());
    TheScript() = Script{};
}

void ScriptedRand::PushValues(std::initializer_list<int> values) {
    std::lock_guard guard(Lock());
    for (int v : values) TheScript().queue.push_back(v);
}

void ScriptedRand::PushFaces(std::initializer_list<int> faces) {
    // Takes no lock here: PushValues locks for each face, and std::mutex must not be locked twice
    // by one thread.
    for (int face : faces) PushFace(face);
}

// Face 4 is queued as 3, and 3 % 6 + 1 gives 4 again.
void ScriptedRand::PushFace(int face) { PushValues({face - 1}); }

int64_t ScriptedRand::Draws() {
    std::lock_guard guard(Lock());
    return TheScript().draws;
}

int64_t ScriptedRand::Pending() {
    std::lock_guard guard(Lock());
    return static_cast<int64_t>(TheScript().queue.size());
}

int64_t ScriptedRand::Seeds() {
    std::lock_guard guard(Lock());
    return TheScript().seeds;
}

int ScriptedRand::Next() {
    std::lock_guard guard(Lock());
    Script& s = TheScript();
    ++s.draws;
    if (s.queue.empty()) {
        // Unsigned arithmetic wraps modulo 2^32. From the seed 12345 the first state is
        // 3554416254, returned as 1777208127, which shows face 4.
        s.fallback = s.fallback * kLcgMultiplier + kLcgIncrement;
        return static_cast<int>(s.fallback >> kFallbackShift);
    }
    const int v = s.queue.front();
    s.queue.pop_front();
    return v;
}

// Interpose over the C library's generator for the whole test executable.
extern "C" int rand() noexcept { return ScriptedRand::Next(); }

extern "C" void srand(unsigned) noexcept {
    std::lock_guard guard(Lock());
    ++TheScript().seeds;
}
