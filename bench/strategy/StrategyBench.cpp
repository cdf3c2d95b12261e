// The engine's costs: the tables from nothing (the game's own rules and the
// variant that rolls all five), loading the cache file, and advice during a
// game, from a loaded table and on demand. Run the cold builds in a process
// of their own (--benchmark_filter) to read their peak_rss_MiB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <sstream>

#include "Advisor.h"
#include "CoachOptions.h"
#include "CoachReport.h"
#include "StrategyTable.h"
#include "TableFile.h"

using namespace pentova::strategy;

namespace {

constexpr double kKiB = 1024.0;

double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / kKiB;
}

std::string benchPath(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("pentova-bench-" + std::to_string(getpid()) + "-" + name))
        .string();
}

// One advisor with its cache file written, shared by the advice benchmarks.
Advisor& advisor() {
    static Advisor* a = [] {
        Advisor::Options o;
        o.cachePath = benchPath("carry.bin");
        auto* made = new Advisor(o);
        made->wait();
        std::filesystem::remove(*o.cachePath);
        return made;
    }();
    return *a;
}

BoardState card(std::initializer_list<std::pair<int, int>> used, std::array<int, kDiceCount> faces,
                int rolls) {
    BoardState s;
    for (auto [c, points] : used) {
        s.used[c] = true;
        s.scores[c] = points;
    }
    s.faces = faces;
    s.rolls = rolls;
    return s;
}

// Vector operations of the whole carry table: per set, those of its turn, per lane.
int64_t carryOperations() {
    int64_t ops = 0;
    for (int m = 0; m < kMaskCount; ++m) ops += CarryTable::operations(m);
    return ops;
}

void BM_CarryCold(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CarryTable table;
        table.compute(threads);
        benchmark::DoNotOptimize(table.fresh());
    }
    state.counters["states"] =
        static_cast<double>(UpperLanes::cardStates()) * DiceSpace::kRollCount;
    state.counters["lane_ops"] = static_cast<double>(carryOperations());
    state.counters["peak_rss_MiB"] = peakMiB();
}
BENCHMARK(BM_CarryCold)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RollAllCold(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RollAllTable table;
        table.compute(threads);
        benchmark::DoNotOptimize(table.fresh());
    }
    state.counters["states"] = static_cast<double>(UpperLanes::cardStates());
    state.counters["peak_rss_MiB"] = peakMiB();
}
BENCHMARK(BM_RollAllCold)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CarryLoad(benchmark::State& state) {
    const std::string path = benchPath("load.bin");
    {
        CarryTable table;
        table.compute(0);
        if (!CarryFile::save(path, table).ok) {
            state.SkipWithError("cannot write the table file");
            return;
        }
    }
    for (auto _ : state) {
        CarryTable table;
        const CarryFile::Result r = CarryFile::load(path, table);
        if (!r.ok) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(table.fresh());
    }
    state.counters["file_MiB"] =
        static_cast<double>(std::filesystem::file_size(path)) / kKiB / kKiB;
    std::filesystem::remove(path);
}
BENCHMARK(BM_CarryLoad)->Unit(benchmark::kMillisecond);

// Advice in states whose next sets the cache file holds.
void BM_AdviceFromCache(benchmark::State& state) {
    Advisor& a = advisor();
    const BoardState states[] = {
        card({}, {6, 6, 6, 6, 6}, 0),                        // New Game, faces showing
        card({}, {1, 3, 3, 5, 6}, 1),                        // after the first roll
        card({{ONES, 3}, {SIXES, 24}}, {1, 3, 3, 5, 6}, 2),  // later
        card({{ONES, 3}, {SIXES, 24}, {CHANCE, 22}}, {2, 2, 5, 5, 5}, 0),  // before a first roll
    };
    const BoardState& s = states[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(a.advise(s).expected);
}
BENCHMARK(BM_AdviceFromCache)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The first advice of a turn whose later sets are not in the file: two
// cards that share no later set, asked in turn, so each one is solved anew.
// Arg: used categories on the card (4 is the worst; later cards are smaller).
void BM_AdviceOnDemand(benchmark::State& state) {
    Advisor& a = advisor();
    const BoardState pairs[][2] = {
        {card({{THREEKIND, 20}, {FOURKIND, 0}, {FULLHOUSE, 25}, {SMSTRAIGHT, 30}}, {1, 2, 3, 4, 6},
              1),
         card({{LGSTRAIGHT, 40}, {CHANCE, 22}, {FIVEKIND, 50}, {ONES, 2}}, {1, 2, 3, 4, 6}, 1)},
        {card({{THREEKIND, 20}, {FOURKIND, 0}, {FULLHOUSE, 25}, {SMSTRAIGHT, 30}, {ONES, 3}},
              {1, 2, 3, 4, 6}, 1),
         card({{LGSTRAIGHT, 40}, {CHANCE, 22}, {FIVEKIND, 50}, {TWOS, 4}, {SIXES, 18}},
              {1, 2, 3, 4, 6}, 1)},
    };
    const auto& pair = pairs[state.range(0) - 4];
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(a.advise(pair[i++ & 1]).expected);
}
BENCHMARK(BM_AdviceOnDemand)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoachAnswer(benchmark::State& state) {
    Advisor& a = advisor();
    const auto parsed = CoachOptions::parse(
        {"--used", "ones=3,sixes=24,fullhouse=25", "--dice", "1,3,3,5,6", "--rolls", "2"});
    for (auto _ : state) {
        std::ostringstream out;
        CoachReport::advice(out, *parsed, a);
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_CoachAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
