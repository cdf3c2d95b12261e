/*
 * Works out the expected remaining points of between-turn states backwards from the full card.
 * compute groups the used-category masks by size and solves the larger ones first, because
 * solveMask reads the results of masks with one more category. solveMask handles all upper sums of
 * a mask together and stores them twice: in lanes_ for the next layer, and in values_ for lookups,
 * outcomes and packing. A NaN in values_ marks a state that has not been computed.
 */
#include "StrategyTable.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <thread>

#include "Cores.h"
#include "LaneSolver.h"
#include "UpperLanes.h"
#include "WorkerThreads.h"
#include "scorerules.h"

namespace pentova::strategy {

namespace {

constexpr int kMaxUpperSum = kUpperStates - 1;

// Built once, on first use, by adding one used category at a time to a bit set of sums. With only
// ones used, bits 0 to 5 are set; adding twos, worth 0 to 10, extends that to 0 to 15.
const std::array<uint64_t, kUpperMask + 1>& upperTable() {
    static const auto table = [] {
        std::array<uint64_t, kUpperMask + 1> t{};
        for (int m = 0; m <= kUpperMask; ++m) {
            uint64_t sums = 1;  // bit s: sum s reachable
            for (int c = 0; c < kUpperCategories; ++c) {
                if (!(m & (1 << c))) continue;
                // Sums go into a fresh set, because a used category contributes exactly one count;
                // updating in place would let it be added repeatedly.
                uint64_t next = 0;
                for (int n = 0; n <= kDice; ++n) {
                    int add = (c + 1) * n;
                    for (int s = 0; s <= kMaxUpperSum; ++s)
                        if (sums & (uint64_t{1} << s))
                            next |= uint64_t{1} << score_rules::capped_upper(s + add);
                }
                sums = next;
            }
            t[m] = sums;
        }
        return t;
    }();
    return table;
}

}  // namespace

StrategyTable::StrategyTable()
    : values_(static_cast<size_t>(kMaskCount) * kUpperStates,
              std::numeric_limits<double>::quiet_NaN()),
      lanes_(kMaskCount) {}

uint64_t StrategyTable::reachableUpper(int upperMask) {
    // The lower categories' bits are masked off, so a full used-category mask can be passed.
    return upperTable()[upperMask & kUpperMask];
}

int64_t StrategyTable::stateCount() {
    int64_t n = 0;
    for (int m = 0; m < kMaskCount; ++m) n += std::popcount(reachableUpper(m));
    return n;
}

bool StrategyTable::isComputed(int used, int upper) const {
    return used >= 0 && used < kMaskCount && upper >= 0 && upper < kUpperStates &&
           !std::isnan(values_[index(used, upper)]);
}

// Leaves `out` empty for a full card, which TurnPlan takes to mean that no move is left.
void StrategyTable::outcomes(int used, int upper, std::vector<CategoryOutcome>& out) const {
    out.clear();
    for (int c = 0; c < kCategoryCount; ++c) {
        if (used & (1 << c)) continue;
        const int next = used | (1 << c);
        CategoryOutcome o;
        o.category = c;
        if (c < kUpperCategories) {
            for (int n = 0; n <= kDice; ++n) {
                const int points = (c + 1) * n;
                const int sum = upper + points;
                const int bonus = score_rules::bonus_gained(upper, points);
                // The bonus is judged on the sum before this entry, while the lookup uses the
                // capped sum after it: one four on top of 60 makes 64 and reads the state for 63.
                o.byCount[n] = points + bonus + value(next, score_rules::capped_upper(sum));
            }
        } else {
            o.future = value(next, upper);
        }
        out.push_back(o);
    }
}

void StrategyTable::solveMask(BasicLaneSolver<double>& solver, int used) {
    // Every upper sum of the set at once, a lane each; the next sets' values
    // are the same whatever the roll, so their rows do not advance.
    const UpperLanes& lanes = UpperLanes::instance();
    std::array<BasicLaneSuccessor<double>, kCategoryCount> open{};
    int n = 0;
    for (int c = 0; c < kCategoryCount; ++c) {
        if (used & (1 << c)) continue;
        const int next = used | (1 << c);
        // The successor only points into lanes_[next], which must already be filled; that mask has
        // one more category, so its layer was solved earlier.
        open[n++] = {c, lanes_[next].data(), lanes.lanes(next), false};
    }
    solver.terminal(used, std::span(open.data(), n));
    // terminal has valued the last roll; each pass steps back one roll, so the loop ends with the
    // values after the first.
    for (int r = 1; r < kRollsPerTurn; ++r) {
        solver.expand();
        solver.bestOf();
    }
    // The turn starts by rolling all five: one weighted sum over the rolls.
    const DiceSpace& space = DiceSpace::instance();
    const int width = solver.lanes();
    std::vector<double>& out = lanes_[used];
    out.assign(static_cast<size_t>(width), 0.0);
    for (int r = 0; r < DiceSpace::kRollCount; ++r) {
        const double p = space.rollProbability(r);
        const double* row = solver.rolls() + static_cast<size_t>(r) * width;
        for (int i = 0; i < width; ++i) out[i] += p * row[i];
    }
    // sumOf turns a lane number back into its upper sum; sums without a lane keep their NaN.
    for (int i = 0; i < lanes.sums(used); ++i) values_[index(used, lanes.sumOf(used, i))] = out[i];
}

void StrategyTable::compute(int threads, int start) {
    threads = Cores::resolve(threads);
    start &= kFullMask;
    std::vector<std::vector<int>> layers(kCategoryCount + 1);
    // Keeps the masks that contain every category in start: for start 0b101, 0b111 stays and 0b110
    // is dropped.
    for (int m = 0; m < kMaskCount; ++m)
        if ((m & start) == start) layers[std::popcount(static_cast<unsigned>(m))].push_back(m);

    for (int layer = kCategoryCount; layer >= 0; --layer) {
        const std::vector<int>& masks = layers[layer];
        if (masks.empty()) continue;
        std::atomic<size_t> next{0};
        auto work = [&] {
            BasicLaneSolver<double> solver;
            // The atomic counter gives each mask to one worker, and a worker writes only its own
            // mask's entries, so no lock is needed. Each worker has its own solver because solving
            // changes the solver's state.
            for (size_t i = next++; i < masks.size(); i = next++) solveMask(solver, masks[i]);
        };
        const int n = std::min<int>(threads, static_cast<int>(masks.size()));
        // Declared after the counter and the lambda, so it is destroyed first and the threads join
        // while what they refer to still exists.
        std::vector<std::jthread> pool;
        // The calling thread also works, hence n - 1; the top layer holds just the full card and
        // needs no extra thread.
        pentova::WorkerThreads::start(pool, n - 1, work);
        work();
    }  // each layer's threads join before the layer below reads it
    // Only a run from the empty card covers every mask; a partial run leaves an earlier true as it
    // is.
    complete_ = start == 0 || complete_;
}

std::vector<double> StrategyTable::packed() const {
    std::vector<double> out;
    out.reserve(static_cast<size_t>(stateCount()));
    for (int m = 0; m < kMaskCount; ++m) {
        uint64_t sums = reachableUpper(m);
        while (sums) {
            out.push_back(values_[index(m, std::countr_zero(sums))]);
            // Clears the lowest set bit, so sums come out in ascending order; unpack must walk
            // them in the same order.
            sums &= sums - 1;
        }
    }
    return out;
}

bool StrategyTable::unpack(std::span<const double> values) {
    // Checked before anything is written, so a payload of the wrong size leaves the table
    // unchanged.
    if (static_cast<int64_t>(values.size()) != stateCount()) return false;
    // Unreachable states are never written, so they are still NaN.
    size_t i = 0;
    for (int m = 0; m < kMaskCount; ++m) {
        uint64_t sums = reachableUpper(m);
        while (sums) {
            values_[index(m, std::countr_zero(sums))] = values[i++];
            sums &= sums - 1;
        }
    }
    complete_ = true;
    return true;
}

}  // namespace pentova::strategy
