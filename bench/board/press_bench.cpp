// A press on the board handled and the window redrawn: the click goes in
// through the server's input path, the window thread handles it and submits
// its frame, and the frame is rendered to pixels.
#include <Button.h>
#include <benchmark/benchmark.h>

#include "HeadlessTest.h"
#include "Pentova.h"
#include "PentovaView.h"
#include "PentovaWindow.h"

namespace {

void PressAndRedraw(benchmark::State& state, const char* which) {
    kit::testing::HeadlessSession session;
    PentovaApplication app;
    session.StartRun(&app);
    session.WaitIdle();
    PentovaView* view = app.window->view;
    BButton* button = std::string(which) == "roll" ? view->Button_roll : view->Button_hold3;
    const BRect f = button->Frame();
    const BPoint centre((f.left + f.right) / 2, (f.top + f.bottom) / 2);
    for (auto _ : state) {
        session.Click(app.window, centre);
        session.WaitIdle();
        auto pixels = session.Render(app.window);
        benchmark::DoNotOptimize(pixels.get());
    }
    session.Stop();
    session.JoinRun(10000);
}

void BM_HoldPressRedraw(benchmark::State& state) { PressAndRedraw(state, "hold"); }
void BM_RollPressRedraw(benchmark::State& state) { PressAndRedraw(state, "roll"); }

BENCHMARK(BM_HoldPressRedraw)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RollPressRedraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
