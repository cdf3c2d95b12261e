// The engine's costs: the whole table from nothing, one coach answer from a
// loaded table, and loading the table file.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <sstream>

#include "CoachOptions.h"
#include "CoachReport.h"
#include "StrategyTable.h"
#include "TableFile.h"
#include "TurnPlan.h"

using namespace pentova::strategy;

namespace {

constexpr double kKiB = 1024.0;

const StrategyTable& loadedTable() {
    static const StrategyTable table = [] {
        StrategyTable t;
        t.compute();
        return t;
    }();
    return table;
}

// Arithmetic operations of the whole table: per state, those of its turn.
int64_t tableOperations() {
    int64_t ops = 0;
    for (int m = 0; m < kFullMask; ++m) {
        const int open = kCategoryCount - std::popcount(static_cast<unsigned>(m));
        ops +=
            std::popcount(StrategyTable::reachableUpper(m)) * TurnSolver::operationsPerSolve(open);
    }
    return ops;
}

void BM_TableCold(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        StrategyTable table;
        table.compute(threads);
        benchmark::DoNotOptimize(table.newGame());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["states"] = static_cast<double>(StrategyTable::stateCount());
    state.counters["operations"] = static_cast<double>(tableOperations());
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / kKiB;
}
BENCHMARK(BM_TableCold)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoachAnswer(benchmark::State& state) {
    const StrategyTable& table = loadedTable();
    const CoachOptions::Result parsed = CoachOptions::parse(
        {"--used", "ones=3,sixes=24,fullhouse=25", "--dice", "1,3,3,5,6", "--rolls", "2"});
    for (auto _ : state) {
        std::ostringstream out;
        CoachReport::advice(out, parsed.request, table);
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_CoachAnswer)->Unit(benchmark::kMicrosecond);

void BM_TurnPlan(benchmark::State& state) {
    const StrategyTable& table = loadedTable();
    for (auto _ : state) {
        const TurnPlan plan(table, 0, 0);
        benchmark::DoNotOptimize(plan.best({1, 3, 3, 5, 6}, 1).expected);
    }
}
BENCHMARK(BM_TurnPlan)->Unit(benchmark::kMicrosecond);

void BM_TableLoad(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("pentova-bench-" + std::to_string(getpid()) + ".bin"))
                                 .string();
    if (!TableFile::save(path, loadedTable()).ok) {
        state.SkipWithError("cannot write the table file");
        return;
    }
    for (auto _ : state) {
        StrategyTable table;
        const TableFile::Result r = TableFile::load(path, table);
        if (!r.ok) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(table.newGame());
    }
    state.counters["file_KiB"] = static_cast<double>(std::filesystem::file_size(path)) / kKiB;
    std::filesystem::remove(path);
}
BENCHMARK(BM_TableLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
