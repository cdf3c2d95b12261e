// Frame times of the software renderer on the game board (383 x 401, 66 controls).

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "Fonts.h"
#include "Renderer.h"
#include "SampleScenes.h"

namespace kit::render {
namespace {

// The common case: a frame whose labels are all in the text cache, at the
// desktop's scale (argument): 1, or 2 on a 192 dpi screen (four times the pixels).
void BM_BoardFrame(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const DrawList board = SampleScenes::Board();
    ImagePtr surface = NewImage(board.width * scale, board.height * scale);
    Render(board, surface.get(), scale);
    for (auto _ : state) {
        Render(board, surface.get(), scale);
        benchmark::DoNotOptimize(surface->pixels);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoardFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// After a roll: one label shows a value not seen before and is rasterised.
void BM_BoardFrameWithNewLabel(benchmark::State& state) {
    DrawList board = SampleScenes::Board();
    ImagePtr surface = NewImage(board.width, board.height);
    board.ops.push_back(TextOp{{340, 150, 373, 162},
                               {340, 150, 373, 162},
                               "",
                               {FontFace::Plain, 10.0f},
                               {0, 0, 0, 255},
                               HAlign::Right});
    auto& label = std::get<TextOp>(board.ops.back()).text;
    int n = 0;
    for (auto _ : state) {
        label = std::to_string(100000 + n++);
        Render(board, surface.get());
        benchmark::DoNotOptimize(surface->pixels);
    }
}
BENCHMARK(BM_BoardFrameWithNewLabel)->Unit(benchmark::kMicrosecond);

// A window's first frame: the faces are opened and every label rasterised.
void BM_FirstBoardFrame(benchmark::State& state) {
    const DrawList board = SampleScenes::Board();
    ImagePtr surface = NewImage(board.width, board.height);
    for (auto _ : state) {
        state.PauseTiming();
        Fonts::Get().OverrideFontDirectory(std::nullopt);  // closes the fonts, drops the cache
        state.ResumeTiming();
        Render(board, surface.get());
        benchmark::DoNotOptimize(surface->pixels);
    }
}
BENCHMARK(BM_FirstBoardFrame)->Unit(benchmark::kMicrosecond);

void BM_AlertFrame(benchmark::State& state) {
    const DrawList alert = SampleScenes::Alert();
    ImagePtr surface = NewImage(alert.width, alert.height);
    for (auto _ : state) {
        Render(alert, surface.get());
        benchmark::DoNotOptimize(surface->pixels);
    }
}
BENCHMARK(BM_AlertFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kit::render

BENCHMARK_MAIN();
