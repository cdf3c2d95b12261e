// The C library's rand and srand, one generator per thread, so that games
// played on several threads each draw their own sequence. Each thread's
// generator is glibc's own (random_r with rand's 128-byte state), seeded 1
// until srand, so one thread draws exactly what the C library would.
#include <cstdint>
#include <cstdlib>

namespace {

constexpr unsigned kDefaultSeed = 1;
constexpr size_t kStateBytes = 128;

struct Generator {
    random_data data{};
    char state[kStateBytes]{};
    bool seeded = false;

    void seed(unsigned s) {
        data = random_data{};
        initstate_r(s, state, sizeof state, &data);
        seeded = true;
    }
};

thread_local Generator generator;

}  // namespace

extern "C" int rand() noexcept {
    if (!generator.seeded) generator.seed(kDefaultSeed);
    int32_t value = 0;
    random_r(&generator.data, &value);
    return value;
}

extern "C" void srand(unsigned seed) noexcept { generator.seed(seed); }
