// The reasons for a move, from a warm engine (its turns solved by a review
// of the same game first): every decision of a record explained, the best
// move beside the one made, as the trainer's panel asks; and the costliest
// kind alone, a turn's start with all five dice rolled, followed through
// three rolls.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Advisor.h"
#include "DecisionText.h"
#include "GameRecord.h"
#include "GameReview.h"
#include "MoveReasons.h"

using namespace pentova::analysis;

namespace {

std::string Explain(pentova::strategy::Advisor& advisor, const ReviewedDecision& d) {
    MoveReasons reasons(advisor, d.before, d.advice);
    const MoveReason best = reasons.of(d.best);
    const MoveReason chosen = reasons.of(d.chosen);
    return DecisionText::reason(best, &chosen, d.before);
}

struct Warm {
    pentova::strategy::Advisor::Options options;
    std::unique_ptr<pentova::strategy::Advisor> advisor;
    std::vector<ReviewedDecision> decisions;

    Warm() {
        std::ifstream in(RECORD_FILE);
        std::ostringstream text;
        text << in.rdbuf();
        const GameRecord record = *GameRecord::fromText(text.str());
        options.cachePath = (std::filesystem::temp_directory_path() /
                             ("pentova-bench-" + std::to_string(getpid()) + "-reasons.bin"))
                                .string();
        advisor = std::make_unique<pentova::strategy::Advisor>(options);
        decisions = GameReview::of(record, *advisor).value().decisions();
    }
    ~Warm() { std::filesystem::remove(*options.cachePath); }
};

Warm& Engine() {
    static Warm warm;
    return warm;
}

// One position per iteration, the record's decisions in turn.
void BM_ReasonsPerPosition(benchmark::State& state) {
    Warm& w = Engine();
    for (const ReviewedDecision& d : w.decisions) Explain(*w.advisor, d);  // every turn solved
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Explain(*w.advisor, w.decisions[i]));
        i = (i + 1) % w.decisions.size();
    }
    state.counters["positions"] = static_cast<double>(w.decisions.size());
}
BENCHMARK(BM_ReasonsPerPosition)->Unit(benchmark::kMicrosecond);

void BM_ReasonsTurnStartRollAll(benchmark::State& state) {
    Warm& w = Engine();
    const ReviewedDecision* start = nullptr;
    for (const ReviewedDecision& d : w.decisions)
        if (d.before.rolls == 0 && !d.before.game_over) start = &d;
    if (!start) {
        state.SkipWithError("the record has no turn start with a choice");
        return;
    }
    ReviewedDecision d = *start;
    d.chosen = Replay::roll({});
    Explain(*w.advisor, d);
    for (auto _ : state) benchmark::DoNotOptimize(Explain(*w.advisor, d));
}
BENCHMARK(BM_ReasonsTurnStartRollAll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
