// The trainer's costs: a click until the panel shows the engine's advice and
// its ranked alternatives for the new state (with the process on two cores,
// once the engine is ready; the budget is 50 ms), one frame of the trainer's
// window built and rendered to pixels, and a step of a game's review until
// its frame is drawn (the budget is 16 ms).
#include <Button.h>
#include <StringView.h>
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "ChoiceTable.h"
#include "DisplayServer.h"
#include "EngineAdvisor.h"
#include "FrameBuilder.h"
#include "HeadlessTest.h"
#include "Image.h"
#include "PageStack.h"
#include "Renderer.h"
#include "ReviewTour.h"
#include "TrainerApplication.h"
#include "TrainerBoard.h"
#include "TrainerCoach.h"
#include "TrainerWindow.h"

namespace {

constexpr int kCores = 2;

// The table of choices on the page shown, if any.
const ChoiceTable* shownTable(const BView* view) {
    if (!view || view->IsHidden()) return nullptr;
    if (const auto* table = dynamic_cast<const ChoiceTable*>(view)) return table;
    for (int32 i = 0; i < view->CountChildren(); ++i)
        if (const ChoiceTable* found = shownTable(view->ChildAt(i))) return found;
    return nullptr;
}
constexpr int kEngineWaitMs = 120000;
constexpr std::chrono::microseconds kPoll{100};

BPoint Centre(BView* view) {
    const BRect f = view->ConvertToWindow(view->Bounds());
    return BPoint((f.left + f.right) / 2, (f.top + f.bottom) / 2);
}

// The first two cores only, for this process and the threads it starts.
void UseTwoCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c = 0; c < kCores; ++c) CPU_SET(c, &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0) std::perror("sched_setaffinity");
}

struct Trainer {
    Trainer() {
        TrainerSetup setup;
        setup.advisor = std::make_unique<EngineAdvisor>(std::nullopt, kCores);
        setup.keepStats = false;
        app = std::make_unique<TrainerApplication>(std::move(setup));
        session.StartRun(app.get());
        window = app->window;
        window->coach().engine().waitIdle(kEngineWaitMs);  // ready: the tables are loaded
        session.WaitIdle();
    }
    ~Trainer() {
        session.Stop();
        session.JoinRun(10000);
    }
    // The advice, and with it the alternatives in the panel's table.
    bool AdviceShown() {
        window->Lock();
        const bool shown = window->coach().shownAdvice().has_value() &&
                           (window->board->state().game_over ||
                            (shownTable(window->pages) &&
                             shownTable(window->pages)->rows[0].move->Text()[0] != '\0'));
        window->Unlock();
        return shown;
    }
    void Settle() {
        window->coach().engine().waitIdle(kEngineWaitMs);
        session.WaitIdle();
    }
    // Plays the advised moves until the game is over.
    void PlayAGame() {
        for (;;) {
            Settle();
            window->Lock();
            const bool over = window->board->state().game_over;
            std::vector<BButton*> clicks;
            if (const auto& advice = window->coach().shownAdvice())
                clicks = window->board->buttonsFor(advice->best);
            window->Unlock();
            if (over) return;
            for (BButton* button : clicks) {
                session.Click(window, Centre(button));
                session.WaitIdle();
            }
        }
    }
    kit::testing::HeadlessSession session;
    std::unique_ptr<TrainerApplication> app;
    TrainerWindow* window = nullptr;
};

// Roll, then the best move's holds or entry, as a player would: each click
// timed until the panel has the engine's answer for the state it made.
void ClickToAdvice(benchmark::State& state, std::chrono::milliseconds pause) {
    UseTwoCores();
    Trainer t;
    TrainerBoard* board = t.window->board;
    BView* newGame = board->FindView("New");
    double worst = 0;
    double worstIdle = 0;  // until the engine has also worked out what is next
    for (auto _ : state) {
        state.PauseTiming();
        t.window->Lock();
        const BoardState now = board->state();
        std::vector<BButton*> clicks;
        if (const auto& advice = t.window->coach().shownAdvice())
            clicks = board->buttonsFor(advice->best);
        t.window->Unlock();
        BView* target = now.game_over || clicks.empty() ? newGame : clicks.back();
        for (size_t i = 0; i + 1 < clicks.size() && !now.game_over; ++i) {
            t.session.Click(t.window, Centre(clicks[i]));  // the holds, untimed
            t.session.WaitIdle();
            t.window->coach().engine().waitIdle(kEngineWaitMs);
            t.session.WaitIdle();
        }
        std::this_thread::sleep_for(pause);  // a player looks before clicking
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        t.session.Click(t.window, Centre(target));
        // Timed until the panel shows the new state's advice; what the engine
        // works out ahead after that is not waited for.
        const auto deadline = start + std::chrono::milliseconds(kEngineWaitMs);
        bool shown = false;
        while (!(shown = (t.session.WaitIdle(), t.AdviceShown())) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(kPoll);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        worst = std::max(worst, took.count());
        state.PauseTiming();
        t.window->coach().engine().waitIdle(kEngineWaitMs);
        t.session.WaitIdle();
        const std::chrono::duration<double, std::milli> idle =
            std::chrono::steady_clock::now() - start;
        worstIdle = std::max(worstIdle, idle.count());
        state.ResumeTiming();
        if (!shown) state.SkipWithError("no advice after the click");
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_until_idle_ms"] = worstIdle;
}
void BM_ClickToAdvice(benchmark::State& state) { ClickToAdvice(state, {}); }
BENCHMARK(BM_ClickToAdvice)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

// As a player clicks: a fifth of a second after the advice appeared, time
// enough for the state after the advised entry to be worked out ahead.
constexpr std::chrono::milliseconds kPlayerPause{200};
void BM_ClickToAdviceAfterAPause(benchmark::State& state) { ClickToAdvice(state, kPlayerPause); }
BENCHMARK(BM_ClickToAdviceAfterAPause)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(150);

// The whole window, board and panel, mid-game.
void BM_TrainerFrame(benchmark::State& state) {
    Trainer t;
    for (const char* name : {"Roll", "Roll"}) {
        t.session.Click(t.window, Centre(t.window->board->FindView(name)));
        t.session.WaitIdle();
        t.window->coach().engine().waitIdle(kEngineWaitMs);
        t.session.WaitIdle();
    }
    const BRect bounds = t.window->Bounds();
    kit::render::ImagePtr surface = kit::render::NewImage(static_cast<int>(bounds.Width()) + 1,
                                                          static_cast<int>(bounds.Height()) + 1);
    t.window->Lock();
    kit::render::Render(kit::FrameBuilder::Build(*t.window), surface.get());  // warm the text cache
    for (auto _ : state) {
        kit::render::DrawList list = kit::FrameBuilder::Build(*t.window);
        kit::render::Render(list, surface.get());
        benchmark::ClobberMemory();
    }
    t.window->Unlock();
}
BENCHMARK(BM_TrainerFrame)->Unit(benchmark::kMicrosecond);

// A step through a finished game's review, by the arrow keys, until the
// window's new frame is built and rendered.
void BM_ReviewStep(benchmark::State& state) {
    UseTwoCores();
    Trainer t;
    t.PlayAGame();
    t.Settle();
    t.session.KeyDown(t.window, kReviewKey);
    t.session.WaitIdle();
    const BRect bounds = t.window->Bounds();
    kit::render::ImagePtr surface = kit::render::NewImage(static_cast<int>(bounds.Width()) + 1,
                                                          static_cast<int>(bounds.Height()) + 1);
    bool forward = true;
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Right to the end, then Left back: every step moves.
        t.window->Lock();
        const ReviewTour& tour = t.window->coach().tour();
        if (tour.at() + 1 >= tour.size()) forward = false;
        if (tour.at() == 0) forward = true;
        t.window->Unlock();
        t.session.KeyDown(t.window,
                          forward ? kit::server::kKeyRightArrow : kit::server::kKeyLeftArrow);
        t.session.WaitIdle();
        t.window->Lock();
        kit::render::Render(kit::FrameBuilder::Build(*t.window), surface.get());
        t.window->Unlock();
        benchmark::ClobberMemory();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        worst = std::max(worst, took.count());
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_ReviewStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
