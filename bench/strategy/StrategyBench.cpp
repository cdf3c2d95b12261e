// The engine's costs: the tables from nothing (the game's own rules and the
// variant that rolls all five) against the bound of this machine, loading
// the cache file, and advice during a game, from a loaded table and on
// demand. Run the cold builds in a process of their own (--benchmark_filter)
// to read their peak_rss_MiB and page_faults (per build, the process's own
// included).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>

#include "Advisor.h"
#include "CoachOptions.h"
#include "CoachReport.h"
#include "Cores.h"
#include "MachineBound.h"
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

// Lane operations of a whole table: per set, those of its turn, per lane.
template <Rules R>
int64_t tableOperations() {
    int64_t ops = 0;
    for (int m = 0; m < kMaskCount; ++m) ops += StrategyTable<R>::operations(m);
    return ops;
}

// A cold build, timed against its bound: its lane operations at the rate
// this machine's vector units reach now on as many threads (MachineBound).
template <Rules R>
void coldBuild(benchmark::State& state) {
    const int threads = Cores::resolve(static_cast<int>(state.range(0)));
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        StrategyTable<R> table;
        table.compute(threads);
        benchmark::DoNotOptimize(table.fresh());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const int64_t ops = tableOperations<R>();
    const double bound = MachineBound::seconds(ops, R == Rules::RollAll, threads);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["states"] = static_cast<double>(
        StrategyTable<R>::keptStateCount() > 0 ? UpperLanes::cardStates() * StrategyTable<R>::kRows
                                               : 0);
    state.counters["lane_ops"] = static_cast<double>(ops);
    state.counters["bound_ms"] = bound * 1e3;
    state.counters["ratio_to_bound"] = seconds / static_cast<double>(state.iterations()) / bound;
    state.counters["peak_rss_MiB"] = peakMiB();
    state.counters["page_faults"] = static_cast<double>(usage.ru_minflt + usage.ru_majflt) /
                                    static_cast<double>(state.iterations());
}

void BM_CarryCold(benchmark::State& state) { coldBuild<Rules::Carry>(state); }
BENCHMARK(BM_CarryCold)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RollAllCold(benchmark::State& state) { coldBuild<Rules::RollAll>(state); }
BENCHMARK(BM_RollAllCold)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CarryLoad(benchmark::State& state) {
    const std::string path = benchPath("load.bin");
    {
        CarryTable table;
        table.compute(0);
        if (!CarryFile::save(path, table).has_value()) {
            state.SkipWithError("cannot write the table file");
            return;
        }
    }
    for (auto _ : state) {
        CarryTable table;
        const CarryFile::Result r = CarryFile::load(path, table);
        if (!r.has_value()) state.SkipWithError(r.error().reason.c_str());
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
    for (auto _ : state) benchmark::DoNotOptimize(a.advise(s).value().expected);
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
    for (auto _ : state) benchmark::DoNotOptimize(a.advise(pair[i++ & 1]).value().expected);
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

// A whole game as the trainer plays it: advice before and after every roll,
// the best move taken, the state after an advised entry asked ahead of it
// and the state before it again after it (the trainer judges each move), on
// a table file made by another process, so the peak RSS is the game's (run
// it in a process of its own).
void BM_GameFromTheFile(benchmark::State& state) {
    const std::string path = benchPath("game.bin");
    if (const pid_t child = ::fork(); child == 0) {
        Advisor::Options o;
        o.cachePath = path;
        Advisor(o).wait();
        ::_exit(0);
    } else {
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    Advisor::Options o;
    o.cachePath = path;
    Advisor a(o);
    a.wait();
    std::mt19937 dice(1);
    for (auto _ : state) {
        BoardState s;
        while (!s.game_over) {
            for (s.rolls = 0; s.rolls <= kRollsPerTurn; ++s.rolls) {
                if (s.rolls > 0)
                    for (int d = 0; d < kDiceCount; ++d)
                        if (!s.held[d]) s.faces[d] = static_cast<int>(dice() % kFaceCount) + 1;
                const Advice advice = a.advise(s).value();
                if (advice.best.kind == Action::Kind::Score) {
                    const BoardState before = s;
                    s.used[advice.best.category] = true;
                    s.scores[advice.best.category] =
                        advice.categoryOption(advice.best.category)->points;
                    BoardState next = s;
                    next.held = {};
                    next.rolls = 0;
                    next.game_over =
                        std::all_of(next.used.begin(), next.used.end(), [](bool u) { return u; });
                    benchmark::DoNotOptimize(a.advise(next)->expected);
                    benchmark::DoNotOptimize(a.advise(before)->expected);
                    break;
                }
                s.held = advice.best.hold;
            }
            s.held = {};
            s.rolls = 0;
            s.game_over = std::all_of(s.used.begin(), s.used.end(), [](bool u) { return u; });
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = peakMiB();
    state.counters["page_faults"] = static_cast<double>(usage.ru_minflt + usage.ru_majflt);
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".lock");
}
BENCHMARK(BM_GameFromTheFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
