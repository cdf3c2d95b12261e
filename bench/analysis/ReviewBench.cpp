// A whole game judged: every decision of a record asked of the engine, as
// `pentova-coach review` and the trainer's summary do, the first time (the
// later turns solved on demand) and again; and a record read from its text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Advisor.h"
#include "GameRecord.h"
#include "GameReview.h"

using namespace pentova::analysis;

namespace {

std::string RecordText() {
    std::ifstream in(RECORD_FILE);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string CachePath() {
    return (std::filesystem::temp_directory_path() /
            ("pentova-bench-" + std::to_string(getpid()) + "-carry.bin"))
        .string();
}

GameRecord Record() { return *GameRecord::fromText(RecordText()); }

// A fresh engine each time, its cache file already there: the early turns
// load, the later ones are solved as the review reaches them.
void BM_ReviewFirstTime(benchmark::State& state) {
    const GameRecord record = Record();
    pentova::strategy::Advisor::Options o;
    o.cachePath = CachePath();
    pentova::strategy::Advisor(o).wait();  // writes the cache file
    for (auto _ : state) {
        state.PauseTiming();
        auto advisor = std::make_unique<pentova::strategy::Advisor>(o);
        advisor->wait();
        state.ResumeTiming();
        benchmark::DoNotOptimize(GameReview::of(record, *advisor).value().decisionLoss());
        state.PauseTiming();
        advisor.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove(*o.cachePath);
}
BENCHMARK(BM_ReviewFirstTime)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReviewAgain(benchmark::State& state) {
    const GameRecord record = Record();
    pentova::strategy::Advisor::Options o;
    o.cachePath = CachePath();
    pentova::strategy::Advisor advisor(o);
    advisor.wait();
    GameReview::of(record, advisor);
    for (auto _ : state)
        benchmark::DoNotOptimize(GameReview::of(record, advisor).value().decisionLoss());
    std::filesystem::remove(*o.cachePath);
}
BENCHMARK(BM_ReviewAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecordRead(benchmark::State& state) {
    const std::string text = RecordText();
    for (auto _ : state) benchmark::DoNotOptimize(GameRecord::fromText(text));
}
BENCHMARK(BM_RecordRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
