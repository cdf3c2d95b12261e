#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "RandomPlayer.h"

namespace {

constexpr unsigned kSeed = 20240611;
constexpr int kCalibrationGames = 20000;

// Mean generator values per game of the random player, so the generator
// alone can be timed for the same number of draws.
int draws_per_game(bool with_holds) {
    std::srand(kSeed);
    RandomPlayer player(with_holds);
    for (int g = 0; g < kCalibrationGames; ++g) player.play();
    return static_cast<int>(std::lround(static_cast<double>(player.draws()) / kCalibrationGames));
}

// Complete games; items_per_second is games per second.
void BM_ModelGames(benchmark::State& state) {
    std::srand(kSeed);
    RandomPlayer player(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(player.play());
    state.SetItemsProcessed(state.iterations());
    state.counters["draws_per_game"] =
        static_cast<double>(player.draws()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ModelGames)->ArgName("holds")->Arg(1)->Arg(0);

// The bound the model cannot beat: only the generator's values for one game.
void BM_RandBound(benchmark::State& state) {
    const int draws = draws_per_game(state.range(0) != 0);
    std::srand(kSeed);
    for (auto _ : state) {
        unsigned sink = 0;
        for (int i = 0; i < draws; ++i) sink += static_cast<unsigned>(std::rand());
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["draws_per_game"] = draws;
}
BENCHMARK(BM_RandBound)->ArgName("holds")->Arg(1)->Arg(0);

}  // namespace
