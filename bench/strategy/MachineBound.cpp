#include "MachineBound.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "BlockSolver.h"

// The vector helpers stay inside the loop: no vector crosses a call.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

using pentova::strategy::BlockRow;
// Independent chains of an add and a maximum, enough to cover their
// latency on every pipe and few enough to stay in registers.
constexpr int kChains = 12;
constexpr int64_t kRounds = 4'000'000;
constexpr int kTries = 5;

template <typename T>
[[gnu::always_inline]] inline double spinT(int64_t rounds) {
    using Row = BlockRow<T>;
    constexpr int kLanes = sizeof(Row) / sizeof(T);
    Row a[kChains];
    const Row d = Row{} + static_cast<T>(1e-7);
    const Row floor = Row{} + static_cast<T>(-1);
    for (int c = 0; c < kChains; ++c) a[c] = Row{} + static_cast<T>(c);
    const auto start = std::chrono::steady_clock::now();
    for (int64_t r = 0; r < rounds; ++r) {
        for (int c = 0; c < kChains; ++c) {
            const Row x = a[c] + d;
            a[c] = x < floor ? floor : x;
        }
    }
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    T sink = 0;
    for (int c = 0; c < kChains; ++c) sink += a[c][0];
    benchmark::DoNotOptimize(sink);  // floating-point chains are not folded: the loop runs
    return static_cast<double>(rounds) * 2 * kChains * kLanes / s;
}

[[gnu::target_clones("avx2", "default")]] double spin(bool doubles, int64_t rounds) {
    return doubles ? spinT<double>(rounds) : spinT<float>(rounds);
}

}  // namespace

double MachineBound::laneOpsPerSecond(bool doubles, int threads) {
    static std::mutex mutex;
    static std::map<std::pair<bool, int>, double> measured;
    std::lock_guard lock(mutex);
    if (auto it = measured.find({doubles, threads}); it != measured.end()) return it->second;
    double best = 0.0;
    for (int t = 0; t < kTries; ++t) {
        std::vector<double> rates(static_cast<size_t>(threads));
        {
            std::vector<std::jthread> pool;
            for (int i = 0; i < threads; ++i)
                pool.emplace_back([&rates, i, doubles] { rates[i] = spin(doubles, kRounds); });
        }
        // All at once: the slowest thread's rate for each.
        best = std::max(best, *std::min_element(rates.begin(), rates.end()) * threads);
    }
    measured[{doubles, threads}] = best;
    return best;
}
