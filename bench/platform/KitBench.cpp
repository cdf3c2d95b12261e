// The kit's costs: turning a window of 66 controls into pixels, and
// delivering a message to a handler on another looper's thread.

#include <Box.h>
#include <Button.h>
#include <Looper.h>
#include <Message.h>
#include <StringView.h>
#include <Window.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "FrameBuilder.h"
#include "Image.h"
#include "Renderer.h"

namespace {

// A window laid out like the game's board: 20 buttons, 6 boxes, 40 labels.
BWindow* BoardLikeWindow() {
    auto* window = new BWindow(BRect(200, 200, 582, 600), "bench", B_TITLED_WINDOW,
                               B_NOT_RESIZABLE | B_NOT_ZOOMABLE);
    auto* board = new BView(BRect(0, 0, 382, 400), "board", B_FOLLOW_ALL, B_WILL_DRAW);
    board->SetViewColor(219, 219, 219);
    window->AddChild(board);
    constexpr int kButtons = 20, kBoxes = 6, kLabels = 40;
    for (int i = 0; i < kBoxes; ++i) {
        // Boxes are 55 wide and start 63 apart, so the sixth spans 320 to 375 and stays inside the
        // board's 382.
        const float left = 5 + 63 * i;
        auto* box = new BBox(BRect(left, 240, left + 55, 300), nullptr);
        if (i % 2 == 1) box->SetBorder(B_NO_BORDER);
        board->AddChild(box);
    }
    for (int i = 0; i < kButtons; ++i) {
        // Integer division gives the row and the remainder the column: button 7 is in column 3 of
        // row 1, at left 290 and top 40.
        const float left = 5 + 95 * (i % 4), top = 5 + 35 * (i / 4);
        auto* button = new BButton(BRect(left, top, left + 90, top + 30), "b", "3 of a Kind",
                                   new BMessage(1000 + i));
        if (i % 5 == 0) button->SetEnabled(false);
        board->AddChild(button);
        // Made default only after AddChild(), when the button already belongs to the window that
        // has to know its default.
        if (i == kButtons - 1) button->MakeDefault(true);
    }
    for (int i = 0; i < kLabels; ++i) {
        // Eight columns by five rows, with rows as far apart as a label is high: label 39 lands at
        // left 334, top 293, over the boxes.
        const float left = 5 + 47 * (i % 8), top = 245 + 12 * (i / 8);
        auto* label = new BStringView(BRect(left, top, left + 45, top + 12), "l", "o     o");
        label->SetAlignment(i % 2 ? B_ALIGN_RIGHT : B_ALIGN_CENTER);
        board->AddChild(label);
    }
    return window;
}

void BM_BuildFrameOf66Controls(benchmark::State& state) {
    BWindow* window = BoardLikeWindow();
    for (auto _ : state) {
        kit::render::DrawList list = kit::FrameBuilder::Build(*window);
        benchmark::DoNotOptimize(list.ops.data());
    }
    // Quit() needs the looper locked by the caller and deletes the window itself, so there is no
    // delete here.
    window->Lock();
    window->Quit();
}
BENCHMARK(BM_BuildFrameOf66Controls);

void BM_BuildAndRenderWindowOf66Controls(benchmark::State& state) {
    BWindow* window = BoardLikeWindow();
    // The board's rectangle runs from 0 to 382 and from 0 to 400 with both ends included, hence
    // one pixel more each way.
    kit::render::ImagePtr surface = kit::render::NewImage(383, 401);
    kit::render::Render(kit::FrameBuilder::Build(*window), surface.get());  // warm the text cache
    for (auto _ : state) {
        // The list is made and destroyed inside the loop, so its allocation counts towards the
        // time as well as the drawing.
        kit::render::DrawList list = kit::FrameBuilder::Build(*window);
        kit::render::Render(list, surface.get());
        // Makes the compiler treat the pixels as read, so the writes to the surface can't be
        // dropped.
        benchmark::ClobberMemory();
    }
    window->Lock();
    window->Quit();
}
BENCHMARK(BM_BuildAndRenderWindowOf66Controls)->Unit(benchmark::kMicrosecond);

// Answers every message at once, from its looper's thread.
class Echo : public BHandler {
public:
    void MessageReceived(BMessage*) override {
        std::lock_guard<std::mutex> lock(mutex);
        ++answered;
        changed.notify_one();
    }
    std::mutex mutex;
    std::condition_variable changed;
    // A running count, not a flag: the waiter compares it with the number sent and nothing needs
    // resetting between iterations. Guarded by mutex.
    uint64_t answered = 0;
};

// Post to a handler on another looper and wait until it ran: the latency a
// button press pays on its way to the board.
void BM_PostMessageRoundTrip(benchmark::State& state) {
    auto* looper = new BLooper("bench");
    // The handler lives on this stack frame, so it has to leave the looper before the function
    // returns.
    Echo echo;
    looper->AddHandler(&echo);
    looper->Run();
    BMessage message(1010);
    uint64_t sent = 0;
    for (auto _ : state) {
        looper->PostMessage(&message, &echo);
        ++sent;
        std::unique_lock<std::mutex> lock(echo.mutex);
        // The predicate covers an answer that came before the wait began as well as a spurious
        // wake-up. Equality is enough because one message at most is under way.
        echo.changed.wait(lock, [&] { return echo.answered == sent; });
    }
    // Holding the lock keeps the looper from dispatching while its handler is removed; Quit() then
    // ends the thread and frees the looper.
    looper->Lock();
    looper->RemoveHandler(&echo);
    looper->Quit();
}
BENCHMARK(BM_PostMessageRoundTrip)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Answers with the time it saw the message, to measure one way only.
class Stamp : public BHandler {
public:
    void MessageReceived(BMessage*) override {
        // Read before taking the mutex, so time spent waiting for the lock is not counted as
        // delivery.
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard<std::mutex> lock(mutex);
        // Written under the same lock as the count, so a waiter that sees the new count also reads
        // the time belonging to it.
        received_at = now;
        ++answered;
        changed.notify_one();
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::chrono::steady_clock::time_point received_at;
    uint64_t answered = 0;
};

// From PostMessage() on this thread to MessageReceived() on the looper's.
void BM_PostMessageDelivery(benchmark::State& state) {
    auto* looper = new BLooper("bench");
    Stamp stamp;
    looper->AddHandler(&stamp);
    looper->Run();
    BMessage message(1010);
    uint64_t sent = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        looper->PostMessage(&message, &stamp);
        ++sent;
        std::unique_lock<std::mutex> lock(stamp.mutex);
        stamp.changed.wait(lock, [&] { return stamp.answered == sent; });
        // Leaves out the wake-up of this thread: posted at 10, stamped at 14 and awake at 20
        // microseconds counts as 4, not 10.
        state.SetIterationTime(std::chrono::duration<double>(stamp.received_at - start).count());
    }
    looper->Lock();
    looper->RemoveHandler(&stamp);
    looper->Quit();
}
// UseManualTime() makes the reported time come from SetIterationTime() instead of the loop's own
// clock.
BENCHMARK(BM_PostMessageDelivery)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
