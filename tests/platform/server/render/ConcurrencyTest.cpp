// Window threads measure text while the main thread renders; several
// offscreen renders may run at once. All of it shares the process's fonts.

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "Fonts.h"
#include "Renderer.h"
#include "SampleScenes.h"

namespace kit::render {
namespace {

bool SamePixels(Image* a, Image* b) {
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(a->Row(y), b->Row(y), static_cast<size_t>(a->w) * 4) != 0) return false;
    return true;
}

TEST(Concurrency, ParallelRendersMatchASerialOne) {
    const DrawList board = SampleScenes::Board();
    ImagePtr expected = NewImage(board.width, board.height);
    Render(board, expected.get());

    constexpr int kThreads = 4;
    constexpr int kRounds = 12;
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ImagePtr surface = NewImage(board.width, board.height);
            for (int i = 0; i < kRounds; ++i) {
                // New labels each round so the cache is written while others read it.
                DrawList list = board;
                list.ops.push_back(TextOp{{0, 0, 60, 12},
                                          {0, 0, 60, 12},
                                          "t" + std::to_string(t * kRounds + i),
                                          {FontFace::Bold, 12.0f},
                                          {0, 0, 0, 255}});
                Render(list, surface.get());
                Fonts::Get().StringWidth({FontFace::Fixed, 12.0f}, "o     o");
                Render(board, surface.get());
                if (!SamePixels(surface.get(), expected.get())) ++mismatches[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

}  // namespace
}  // namespace kit::render
