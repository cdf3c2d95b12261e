// The whole table, once per test binary: its value, its independence of the
// thread count, and optimal play against it, on dice of our own and on the
// game model.
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameSimulator.h"
#include "OwnDiceGames.h"
#include "StrategyTable.h"
#include "TableCache.h"
#include "TableFile.h"

using namespace pentova::strategy;

namespace {

class FullTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        table_ = new StrategyTable;
        table_->compute();
    }
    static void TearDownTestSuite() {
        delete table_;
        table_ = nullptr;
    }
    static StrategyTable* table_;
};
StrategyTable* FullTable::table_ = nullptr;

struct Moments {
    double mean;
    double error;  // standard error of the mean
};

template <typename Sample>
Moments moments(int n, Sample sample) {
    double sum = 0.0, squares = 0.0;
    for (int i = 0; i < n; ++i) {
        const double v = sample(i);
        sum += v;
        squares += v * v;
    }
    const double mean = sum / n;
    return {mean, std::sqrt((squares / n - mean * mean) / n)};
}

TEST_F(FullTable, NewGameExpectation) {
    ASSERT_TRUE(table_->isComplete());
    // The optimal expectation of this rule set (no extra five-of-a-kind bonus, no joker).
    EXPECT_NEAR(table_->newGame(), 245.870775, 5e-7);
    EXPECT_EQ(table_->value(kFullMask, 0), 0.0);
}

TEST_F(FullTable, OneThreadGivesTheSameBits) {
    StrategyTable single;
    single.compute(1);
    const std::vector<double> a = table_->packed(), b = single.packed();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(std::bit_cast<uint64_t>(a[i]), std::bit_cast<uint64_t>(b[i])) << i;
}

TEST_F(FullTable, EveryReachableStateIsFinite) {
    for (double v : table_->packed()) ASSERT_TRUE(std::isfinite(v));
}

TEST_F(FullTable, MonteCarloOnOwnDiceAgrees) {
    OwnDiceGames games(*table_, 0, 0);
    std::mt19937_64 rng(777);
    const Moments m = moments(20000, [&](int) { return games.play(rng); });
    EXPECT_NEAR(m.mean, table_->newGame(), 4 * m.error) << "standard error " << m.error;
}

TEST_F(FullTable, OptimalPlayOnTheModelAgrees) {
    GameSimulator simulator(*table_);
    int64_t progressCalls = 0;
    const SimulationSummary s = simulator.run(20000, 4242, [&](int64_t) { ++progressCalls; });
    ASSERT_EQ(s.finals.size(), 20000u);
    EXPECT_EQ(progressCalls, 20000);
    const Moments m = moments(20000, [&](int i) { return s.finals[i]; });
    EXPECT_NEAR(m.mean, table_->newGame(), 4 * m.error) << "standard error " << m.error;
    for (int v : s.finals) ASSERT_TRUE(v >= 0 && v <= 375) << v;
    // Optimal play earns the bonus in roughly two games of three.
    EXPECT_GT(s.bonusGames, 20000 / 2);
    EXPECT_GT(s.fiveKindGames, 0);
    EXPECT_LT(s.fiveKindGames, s.finals.size());
}

TEST_F(FullTable, SameSeedSameGames) {
    GameSimulator simulator(*table_);
    EXPECT_EQ(simulator.run(50, 99).finals, simulator.run(50, 99).finals);
}

TEST_F(FullTable, CacheRecomputesMissingOrDamagedFiles) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pentova-cache-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const std::string path = (dir / "pentova" / "strategy.bin").string();

    std::ostringstream log;
    StrategyTable first;
    TableCache::obtain(path, 0, first, log);
    EXPECT_EQ(log.str(), "") << "a missing file is simply created";
    EXPECT_DOUBLE_EQ(first.newGame(), table_->newGame());
    ASSERT_TRUE(std::filesystem::exists(path));

    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(TableFile::kHeaderSize + 8));
        f.put('\x7f');
    }
    std::ostringstream damaged;
    StrategyTable second;
    TableCache::obtain(path, 0, second, damaged);
    EXPECT_NE(damaged.str().find("checksum"), std::string::npos) << damaged.str();
    EXPECT_NE(damaged.str().find("recomputing"), std::string::npos) << damaged.str();
    EXPECT_DOUBLE_EQ(second.newGame(), table_->newGame());

    std::ostringstream quiet;
    StrategyTable third;
    TableCache::obtain(path, 0, third, quiet);
    EXPECT_EQ(quiet.str(), "") << "the rewritten file loads";
    EXPECT_EQ(third.packed(), table_->packed());
    std::filesystem::remove_all(dir);
}

}  // namespace
