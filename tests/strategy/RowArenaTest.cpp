// The arena's buffers: never two live ones overlapping, each keeping what
// was written to it while others are given back, reused and released.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "RowArena.h"

using pentova::strategy::RowArena;

namespace {

// A table's rows come in whole blocks of lanes: 252 rows of 8 floats.
constexpr size_t kUnit = 252 * 8 * sizeof(float);

struct Live {
    unsigned char* at;
    size_t bytes;
    unsigned char mark;
};

bool Intact(const Live& b) {
    for (size_t i = 0; i < b.bytes; ++i)
        if (b.at[i] != b.mark) return false;
    return true;
}

struct Case {
    const char* what;
    int largest;   // in units
    bool shrink;   // later buffers no larger than earlier ones, as a build's are
    int expected;  // buffers announced ahead (the rest come unannounced)
};

class RowArenaCase : public ::testing::TestWithParam<Case> {};

TEST_P(RowArenaCase, LiveBuffersStayApartAndKeepTheirBytes) {
    const Case& c = GetParam();
    constexpr int kTakes = 600;
    std::mt19937 rng(91);
    std::vector<size_t> sizes(kTakes);
    for (size_t& s : sizes) s = kUnit * std::uniform_int_distribution<int>(1, c.largest)(rng);
    if (c.shrink) std::sort(sizes.rbegin(), sizes.rend());

    RowArena arena;
    for (int i = 0; i < c.expected; ++i) arena.expect(sizes[i]);
    std::vector<Live> live;
    unsigned char mark = 0;
    for (int i = 0; i < kTakes; ++i) {
        auto* p = static_cast<unsigned char*>(arena.take(sizes[i]));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % RowArena::kAlign, 0u) << i;
        for (const Live& b : live)
            ASSERT_TRUE(p + sizes[i] <= b.at || b.at + b.bytes <= p) << c.what << ": take " << i;
        mark = static_cast<unsigned char>(mark % 250 + 1);
        std::memset(p, mark, sizes[i]);
        live.push_back({p, sizes[i], mark});
        // About as many given back as taken, in no order.
        while (live.size() > 40 || (!live.empty() && rng() % 2)) {
            const size_t k = rng() % live.size();
            ASSERT_TRUE(Intact(live[k])) << c.what << ": buffer given back at take " << i;
            arena.give(live[k].at, live[k].bytes);
            live[k] = live.back();
            live.pop_back();
        }
    }
    for (const Live& b : live) EXPECT_TRUE(Intact(b)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Mixes, RowArenaCase,
                         ::testing::Values(Case{"one size, all announced", 1, false, 600},
                                           Case{"mixed sizes, none announced", 8, false, 0},
                                           Case{"shrinking sizes, all announced", 8, true, 600},
                                           Case{"mixed sizes, half announced", 8, false, 300}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Workers of a build take and give at once, surplus released meanwhile.
TEST(RowArena, ThreadsNeverShareABuffer) {
    RowArena arena;
    constexpr int kThreads = 4, kRounds = 400;
    for (int i = 0; i < kThreads * kRounds / 2; ++i) arena.expect(kUnit * (1 + i % 3));
    std::vector<std::thread> workers;
    std::vector<int> damaged(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            const auto mark = static_cast<unsigned char>(t + 1);
            std::vector<Live> mine;
            for (int r = 0; r < kRounds; ++r) {
                const size_t bytes = kUnit * (1 + (r + t) % 4);
                auto* p = static_cast<unsigned char*>(arena.take(bytes));
                std::memset(p, mark, bytes);
                mine.push_back({p, bytes, mark});
                if (mine.size() > 6) {
                    if (!Intact(mine.front())) ++damaged[t];
                    arena.give(mine.front().at, mine.front().bytes);
                    mine.erase(mine.begin());
                }
            }
            for (const Live& b : mine)
                if (!Intact(b)) ++damaged[t];
        });
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(damaged, std::vector<int>(kThreads, 0));
}

}  // namespace
