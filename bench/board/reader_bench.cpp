// What a screen reader costs the board's window per message: the tree built
// after each message while a reader listens, with the board's own names kept
// up to date. Budget: 0.2 ms per message.
#include <Window.h>
#include <benchmark/benchmark.h>

#include "AccessBuilder.h"
#include "BoardReading.h"
#include "HeadlessTest.h"
#include "Pentova.h"
#include "PentovaView.h"
#include "PentovaWindow.h"

namespace {

void BM_BoardTreePerMessage(benchmark::State& state) {
    kit::testing::HeadlessSession session;
    PentovaApplication app;
    session.StartRun(&app);
    session.WaitIdle();
    BWindow* window = app.window;
    PentovaView* view = app.window->view;
    window->Lock();
    for (auto _ : state) {
        board::BoardReading::Update(*view, true);
        auto tree = kit::AccessBuilder::Build(*window);
        benchmark::DoNotOptimize(tree.get());
    }
    state.counters["nodes"] = static_cast<double>(kit::AccessBuilder::Build(*window)->nodes.size());
    window->Unlock();
    session.Stop();
    session.JoinRun(10000);
}

BENCHMARK(BM_BoardTreePerMessage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
