// The whole tables, once per test binary: their values, their independence
// of the thread count, and optimal play against them, on dice of our own and
// on the game model; the advisor's answers; the cache files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "Advisor.h"
#include "GameSimulator.h"
#include "OwnDiceGames.h"
#include "RulesPlayer.h"
#include "StrategyTable.h"
#include "TableFile.h"

using namespace pentova::strategy;

namespace {

// Every set in memory, no file: the simulator's advisor.
Advisor* simulating(Rules rules) {
    Advisor::Options o;
    o.rules = rules;
    o.cachePath = "";
    o.keepAll = true;
    auto* advisor = new Advisor(o);
    advisor->wait();
    return advisor;
}

class FullTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        table_ = new RollAllTable;
        table_->compute(0);
        carry_ = new CarryTable;
        carry_->compute(0, {}, nullptr, true);
        advisors_[0] = simulating(Rules::Carry);
        advisors_[1] = simulating(Rules::RollAll);
    }
    static Advisor& advisor(Rules rules) { return *advisors_[rules == Rules::Carry ? 0 : 1]; }
    static void TearDownTestSuite() {
        delete table_;
        table_ = nullptr;
        delete carry_;
        carry_ = nullptr;
        for (Advisor*& a : advisors_) {
            delete a;
            a = nullptr;
        }
    }
    static RollAllTable* table_;
    static CarryTable* carry_;
    static std::array<Advisor*, 2> advisors_;
};
RollAllTable* FullTable::table_ = nullptr;
CarryTable* FullTable::carry_ = nullptr;
std::array<Advisor*, 2> FullTable::advisors_{};

struct Moments {
    double mean;
    double error;  // standard error of the mean
};

// Calls sample once for each index from 0 to n - 1, in order, so a sampler may carry state such as
// a generator. n must be above zero. The variance is the mean of the squares less the square of
// the mean: samples 1 and 3 give 10 / 2 - 4 = 1, and the error is the root of 1 / 2, about 0.71.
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
    ASSERT_TRUE(table_->has(0));
    // The optimal expectation when every turn rolls all five dice (no extra
    // five-of-a-kind bonus, no joker).
    EXPECT_NEAR(table_->fresh(), 245.870775, 5e-7);
    EXPECT_EQ(table_->value(kFullMask, 0), 0.0);
    // Under the game's own rules faces carry over and are worth far more.
    EXPECT_GT(carry_->fresh(), table_->fresh() + 50);
}

TEST_F(FullTable, OneThreadGivesTheSameBits) {
    RollAllTable single;
    single.compute(1);
    const std::vector<double> a = table_->packed(), b = single.packed();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(std::bit_cast<uint64_t>(a[i]), std::bit_cast<uint64_t>(b[i])) << i;

    for (int threads : {1, 3}) {
        CarryTable other;
        other.compute(threads);
        EXPECT_EQ(std::bit_cast<uint64_t>(other.fresh()), std::bit_cast<uint64_t>(carry_->fresh()));
        const std::vector<float> x = carry_->packed(), y = other.packed();
        ASSERT_EQ(x.size(), y.size());
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_EQ(std::bit_cast<uint32_t>(x[i]), std::bit_cast<uint32_t>(y[i])) << i;
    }
}

// FNV-1a over the bits of every value of real lanes, set by set, sum by sum,
// row by row: any change to the solver's arithmetic shows here, on every
// build type and instruction set.
template <Rules R>
uint64_t valueHash(const StrategyTable<R>& table) {
    using Bits =
        std::conditional_t<sizeof(typename StrategyTable<R>::Value) == 4, uint32_t, uint64_t>;
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t h = 1469598103934665603ull;
    const UpperLanes& lanes = UpperLanes::instance();
    for (int m = 0; m < kMaskCount; ++m) {
        const int n = lanes.lanes(m);
        for (int i = 0; i < lanes.sums(m); ++i)
            for (int r = 0; r < StrategyTable<R>::kRows; ++r) {
                const Bits bits =
                    std::bit_cast<Bits>(table.rows(m)[static_cast<size_t>(r) * n + i]);
                for (size_t b = 0; b < sizeof bits; ++b) {
                    h ^= (bits >> (8 * b)) & 0xff;
                    h *= kPrime;
                }
            }
    }
    return h;
}

TEST_F(FullTable, EveryValueIsPinned) {
    EXPECT_EQ(std::bit_cast<uint64_t>(carry_->fresh()), 0x4074539680000000ull)
        << carry_->fresh() << ", printed 325.22";
    EXPECT_EQ(valueHash(*carry_), 0x222c1afe5d0634d5ull);
    EXPECT_EQ(valueHash(*table_), 0x23224a3c3285395cull);
}

// 375 is the highest card without extra five-of-a-kind bonuses: 105 for five of each face in the
// upper section, 35 bonus, 30 each for three of a kind, four of a kind and Chance, 25 for the full
// house, 30 and 40 for the straights and 50 for Pentova.
TEST_F(FullTable, EveryReachableStateIsPlausible) {
    for (double v : table_->packed()) ASSERT_TRUE(std::isfinite(v) && v >= 0 && v <= 375) << v;
    for (float v : carry_->packed()) ASSERT_TRUE(std::isfinite(v) && v >= 0 && v <= 375) << v;
}

TEST_F(FullTable, MonteCarloOnOwnDiceAgrees) {
    OwnDiceGames games(*table_, 0, 0);
    std::mt19937_64 rng(777);
    const Moments m = moments(20000, [&](int) { return games.play(rng); });
    EXPECT_NEAR(m.mean, table_->fresh(), 4 * m.error) << "standard error " << m.error;
}

// Optimal play on the model itself: its mean agrees with the exact
// expectation of the games' starts (a fresh program, then New Game with the
// faces the last game left).
TEST_F(FullTable, OptimalPlayOnTheModelAgrees) {
    struct Case {
        Rules rules;
        int games;
    };
    for (const Case& c : {Case{Rules::RollAll, 20000}, Case{Rules::Carry, 20000}}) {
        GameSimulator simulator(advisor(c.rules));
        int64_t last = 0;
        const SimulationSummary s =
            simulator.run(c.games, 4242, 4, [&](int64_t n) { last = n; }).value();
        ASSERT_EQ(s.games, c.games);
        EXPECT_EQ(last, c.games);
        // The games' grand totals, in any order.
        std::vector<int> finals;
        for (int v = 0; v < static_cast<int>(s.finals.size()); ++v)
            finals.insert(finals.end(), static_cast<size_t>(s.finals[v]), v);
        ASSERT_EQ(finals.size(), static_cast<size_t>(c.games));
        const Moments m = moments(c.games, [&](int i) { return finals[i]; });
        const double startMean = s.expectedSum / c.games;
        EXPECT_NEAR(m.mean, startMean, 4 * m.error) << "standard error " << m.error;
        EXPECT_GT(s.bonusGames, c.games / 2);
        EXPECT_GT(s.fiveKindGames, 0);
        EXPECT_LT(s.fiveKindGames, c.games);
        if (c.rules == Rules::Carry) {
            EXPECT_GT(s.carryGames, c.games / 2) << "holding before a first roll pays";
            EXPECT_GT(startMean, carry_->fresh()) << "faces chosen for the next game";
        } else {
            EXPECT_EQ(s.carryTurns, 0);
            EXPECT_NEAR(startMean, table_->fresh(), 1e-9);
        }
    }
}

TEST_F(FullTable, SimulationDoesNotDependOnTheThreadCount) {
    for (Rules rules : {Rules::Carry, Rules::RollAll}) {
        GameSimulator simulator(advisor(rules));
        const SimulationSummary one = simulator.run(1200, 99, 1).value();
        const SimulationSummary three = simulator.run(1200, 99, 3).value();
        EXPECT_EQ(one.finals, three.finals);
        EXPECT_EQ(one.carryTurns, three.carryTurns);
        EXPECT_EQ(std::bit_cast<uint64_t>(one.expectedSum),
                  std::bit_cast<uint64_t>(three.expectedSum))
            << "added in game order";
        EXPECT_NE(one.finals, simulator.run(1200, 100, 1).value().finals);
    }
}

// Builds a card with every category used except those in open; an empty list gives a finished
// game. rolls counts the rolls already made this turn, so 0 means that the faces are left from
// before. The scores are for the caller to fill in.
BoardState openOnly(std::initializer_list<int> open, std::array<int, kDice> faces, int rolls) {
    BoardState s;
    s.used.fill(true);
    for (int c : open) s.used[c] = false;
    s.faces = faces;
    s.rolls = rolls;
    return s;
}

TEST_F(FullTable, AdvisorAnswersEveryKindOfState) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pentova-advisor-" + std::to_string(getpid()));
    Advisor::Options options;
    options.cachePath = (dir / "carry.bin").string();
    Advisor advisor(options);
    std::vector<double> seen;
    advisor.start([&](double f) { seen.push_back(f); });
    advisor.wait();
    ASSERT_TRUE(advisor.ready());
    EXPECT_EQ(advisor.progress(), 1.0);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(advisor.notes().empty());

    // A fresh program: nothing to see, nothing to hold.
    BoardState fresh;
    fresh.facesVisible = false;
    Advice a = advisor.advise(fresh).value();
    EXPECT_NEAR(a.expected, carry_->fresh(), 1e-3);
    EXPECT_EQ(a.freshGame, a.expected);
    EXPECT_EQ(a.best.kind, Action::Kind::Roll);
    EXPECT_EQ(a.best.hold, (std::array<bool, kDice>{}));

    // New Game with five 6s showing: hold them all.
    BoardState sixes;
    sixes.faces = {6, 6, 6, 6, 6};
    a = advisor.advise(sixes).value();
    EXPECT_EQ(a.best.kind, Action::Kind::Roll);
    EXPECT_EQ(a.best.hold, (std::array<bool, kDice>{true, true, true, true, true}));
    EXPECT_NEAR(a.expected, a.newGame, 1e-3);
    EXPECT_GT(a.expected, a.freshGame);
    EXPECT_TRUE(a.categories.empty());

    // Only Pentova open, five alike before the first roll: exactly 50 to come.
    BoardState pentova = openOnly({FIVEKIND}, {4, 4, 4, 4, 4}, 0);
    pentova.scores = {1, 2, 3, 4, 5, 6, 10, 0, 25, 30, 40, 20, 0};
    const int onCard = 1 + 2 + 3 + 4 + 5 + 6 + 10 + 25 + 30 + 40 + 20;
    a = advisor.advise(pentova).value();
    EXPECT_NEAR(a.expected, onCard + 50.0, 1e-3);
    EXPECT_EQ(a.best.hold, (std::array<bool, kDice>{true, true, true, true, true}));
    pentova.rolls = 1;
    a = advisor.advise(pentova).value();
    EXPECT_EQ(a.best.kind, Action::Kind::Score);
    EXPECT_EQ(a.best.category, FIVEKIND);
    ASSERT_EQ(a.categories.size(), 1u);
    EXPECT_EQ(a.categories[0].points, 50);
    EXPECT_NEAR(a.best.expected, onCard + 50.0, 1e-3);

    // The bonus threshold: 57 in the upper section, only Sixes open, one 6 showing.
    BoardState bonus = openOnly({SIXES}, {6, 1, 2, 3, 4}, 0);
    bonus.scores = {5, 10, 15, 12, 15, 0, 0, 0, 0, 0, 0, 5, 0};
    a = advisor.advise(bonus).value();
    const double hit = 91.0 / 216.0;
    EXPECT_NEAR(a.expected, 57 + 5 + 6 * (1 + 4 * hit) + 35, 1e-3);
    EXPECT_EQ(a.best.hold, (std::array<bool, kDice>{true, false, false, false, false}));
    bonus.rolls = 3;
    a = advisor.advise(bonus).value();
    ASSERT_EQ(a.categories.size(), 1u);
    EXPECT_EQ(a.categories[0].bonus, 35);
    EXPECT_TRUE(a.holds.empty());

    // Game over: the rolls left choose the next game's faces.
    BoardState over = openOnly({}, {1, 2, 3, 4, 6}, 0);
    over.scores = pentova.scores;
    a = advisor.advise(over).value();
    EXPECT_TRUE(a.gameOver);
    EXPECT_EQ(a.expected, onCard);
    ASSERT_FALSE(a.holds.empty());
    EXPECT_EQ(a.best.kind, Action::Kind::Roll);
    EXPECT_GT(a.best.expected, a.newGame);
    over.rolls = 3;
    a = advisor.advise(over).value();
    EXPECT_EQ(a.best.kind, Action::Kind::NewGame);
    EXPECT_TRUE(a.holds.empty());

    // A late card, solved on demand, and the card after it.
    BoardState late =
        openOnly({ONES, TWOS, CHANCE, FIVEKIND, FULLHOUSE, LGSTRAIGHT}, {1, 1, 2, 2, 2}, 2);
    late.scores = {0, 0, 9, 12, 15, 18, 20, 0, 0, 30, 0, 0, 0};
    a = advisor.advise(late).value();
    EXPECT_EQ(a.best.kind, Action::Kind::Score);
    EXPECT_EQ(a.best.category, FULLHOUSE);

    // What no board can show is refused with what is wrong.
    BoardState faceZero;
    faceZero.faces = {0, 1, 2, 3, 4};
    const struct {
        BoardState state;
        const char* says;
    } bad[] = {{faceZero, "a face must be 1..6"},
               {openOnly({CHANCE}, {1, 2, 3, 4, 5}, 4), "rolls made must be 0..3"}};
    for (const auto& c : bad) {
        const auto refused = advisor.advise(c.state);
        ASSERT_FALSE(refused) << c.says;
        EXPECT_EQ(refused.error().reason, c.says);
    }
    std::filesystem::remove_all(dir);
}

void expectSameAdvice(const Advice& a, const Advice& b, const char* what) {
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    EXPECT_EQ(bits(a.expected), bits(b.expected)) << what;
    EXPECT_EQ(a.best.kind, b.best.kind) << what;
    EXPECT_EQ(a.best.category, b.best.category) << what;
    EXPECT_EQ(a.best.hold, b.best.hold) << what;
    ASSERT_EQ(a.categories.size(), b.categories.size()) << what;
    for (size_t i = 0; i < a.categories.size(); ++i)
        EXPECT_EQ(bits(a.categories[i].expected), bits(b.categories[i].expected)) << what;
    ASSERT_EQ(a.holds.size(), b.holds.size()) << what;
    for (size_t i = 0; i < a.holds.size(); ++i)
        EXPECT_EQ(bits(a.holds[i].expected), bits(b.holds[i].expected)) << what;
}

// Turns past the file are solved on demand and asked as the trainer asks:
// the state after the advised entry ahead of time, the turn before again
// once the next is shown, and at the end every turn again, last first, as
// a review does. Each answer is the whole table's, to the bit.
TEST_F(FullTable, LateTurnsAskedOutOfOrderAgreeWithTheWholeTable) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pentova-late-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Advisor::Options options;
    options.cachePath = (dir / "carry.bin").string();
    ASSERT_TRUE(CarryFile::save(*options.cachePath, *carry_).has_value());
    Advisor advisor(options);
    RulesPlayer<Rules::Carry> whole(*carry_);
    auto ask = [&](const BoardState& s, const char* what) {
        const Advice a = advisor.advise(s).value();
        expectSameAdvice(a, whole.advise(s).value(), what);
        return a;
    };
    std::mt19937_64 rng(5150);
    std::uniform_int_distribution<int> die(1, kFaces);
    BoardState s;
    std::vector<BoardState> turns;
    while (!BoardCard::of(s).value().gameOver()) {
        turns.push_back(s);
        for (s.rolls = 0;; ++s.rolls) {
            if (s.rolls > 0)
                for (int d = 0; d < kDice; ++d)
                    if (!s.held[d]) s.faces[d] = die(rng);
            const Advice a = ask(s, "in turn");
            if (a.best.kind != Action::Kind::Score) {
                s.held = a.best.hold;
                continue;
            }
            const BoardState before = s;
            s.used[a.best.category] = true;
            s.scores[a.best.category] = a.categoryOption(a.best.category)->points;
            s.held = {};
            s.rolls = 0;
            ask(s, "ahead of the entry");
            ask(before, "the turn before, after the entry");
            break;
        }
    }
    ask(s, "game over");
    for (auto it = turns.rbegin(); it != turns.rend(); ++it) ask(*it, "reviewed");
    std::filesystem::remove_all(dir);
}

TEST_F(FullTable, CacheRecomputesMissingOrDamagedFiles) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pentova-cache-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const std::string path = (dir / "pentova" / "strategy.bin").string();
    Advisor::Options o;
    o.rules = Rules::RollAll;
    o.cachePath = path;
    BoardState fresh;
    fresh.facesVisible = false;

    {
        Advisor first(o);
        EXPECT_EQ(first.advise(fresh).value().freshGame, table_->fresh());
        EXPECT_TRUE(first.notes().empty()) << "a missing file is simply created";
        ASSERT_TRUE(std::filesystem::exists(path));
    }
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(RollAllFile::kHeaderSize + 8));
        f.put('\x7f');
    }
    {
        Advisor second(o);
        EXPECT_EQ(second.advise(fresh).value().freshGame, table_->fresh());
        ASSERT_EQ(second.notes().size(), 1u);
        EXPECT_NE(second.notes()[0].find("checksum"), std::string::npos) << second.notes()[0];
        EXPECT_NE(second.notes()[0].find("recomputing"), std::string::npos) << second.notes()[0];
    }
    Advisor third(o);
    third.wait();
    EXPECT_TRUE(third.notes().empty()) << "the rewritten file loads";
    RollAllTable reread;
    ASSERT_TRUE(RollAllFile::load(path, reread).has_value());
    EXPECT_EQ(reread.packed(), table_->packed());
    std::filesystem::remove_all(dir);
}

TEST_F(FullTable, CarryCacheRefusesDamagedAndImplausibleFiles) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pentova-carry-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "carry.bin").string();
    ASSERT_TRUE(CarryFile::save(path, *carry_).has_value());
    EXPECT_LE(std::filesystem::file_size(path), 64u * 1000 * 1000) << "at most 64 MB";
    std::vector<float> good = carry_->packed();

    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
        const char* message;
    };
    auto poke = [](std::streamoff at, char byte) {
        return [at, byte](const std::string& p) {
            std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(at);
            f.put(byte);
        };
    };
    // A valid header and checksum around a value no build can produce.
    auto implausible = [&](float v) {
        return [&, v](const std::string& p) {
            std::vector<float> values = good;
            values[values.size() / 3] = v;
            CarryTable odd;
            ASSERT_TRUE(odd.unpack(values, carry_->fresh()));
            std::filesystem::remove(p);  // a good table there is never written over
            ASSERT_TRUE(CarryFile::save(p, odd).has_value());
        };
    };
    const Case cases[] = {
        {"foreign magic", poke(0, 'X'), "is not a table of the game's own rules"},
        {"other version", poke(8, 9), "format version 9"},
        {"flipped payload byte", poke(CacheFile::kHeaderSize + 1000, '\x55'), "checksum"},
        {"NaN", implausible(std::nanf("")), "implausible"},
        {"negative", implausible(-1.0f), "implausible"},
        {"absurd", implausible(1e6f), "implausible"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(path);  // the last case's file may be foreign
        ASSERT_TRUE(CarryFile::save(path, *carry_).has_value());
        c.damage(path);
        CarryTable loaded;
        const CarryFile::Result r = CarryFile::load(path, loaded);
        ASSERT_FALSE(r.has_value()) << c.what;
        EXPECT_NE(r.error().reason.find(c.message), std::string::npos)
            << c.what << ": " << r.error().reason;
        EXPECT_FALSE(loaded.has(0)) << c.what;
    }
    // The advisor says so once and builds the table again.
    poke(CacheFile::kHeaderSize + 4, '\x01')(path);
    Advisor::Options options;
    options.cachePath = path;
    Advisor advisor(options);
    advisor.wait();
    ASSERT_EQ(advisor.notes().size(), 1u);
    EXPECT_NE(advisor.notes()[0].find("recomputing"), std::string::npos) << advisor.notes()[0];
    CarryTable reread;
    ASSERT_TRUE(CarryFile::load(path, reread).has_value()) << "rewritten";
    EXPECT_EQ(reread.packed(), good);
    std::filesystem::remove_all(dir);
}

}  // namespace
