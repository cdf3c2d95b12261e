/*
 * Solves the expected points still to come by working backwards over sets of used categories,
 * fuller cards first. compute and computeFrom choose the sets and solveSets shares them among
 * threads; for each one solveTurn reads the rows of the sets with one more category used, and
 * store copies the result into rows_. Atomic flags and counters in solveSets are what keeps a
 * worker from reading rows before they are written or after they are freed. packed and unpack
 * carry the kept layers to and from a flat list in one fixed order.
 */
#include "CarryTable.h"

#include <algorithm>
#include <bit>
#include <thread>

#include "Cores.h"
#include "WorkerThreads.h"

namespace pentova::strategy {

namespace {

constexpr int P = DiceSpace::kPartialCount;
constexpr int kProgressSteps = 200;

// Includes the padding lanes, unlike keptStateCount(), which counts real sums only. The float for
// a roll and lane sits at roll * lanes + lane.
size_t rowFloats(int used) {
    return static_cast<size_t>(DiceSpace::kRollCount) * UpperLanes::instance().lanes(used);
}

int64_t work(int used) { return UpperLanes::instance().lanes(used); }

}  // namespace

CarryTable::CarryTable() : rows_(kMaskCount) {}

int CarryTable::layer(int used) { return std::popcount(static_cast<unsigned>(used)); }

float CarryTable::value(int used, int upper, int roll) const {
    const UpperLanes& lanes = UpperLanes::instance();
    return rows_[used][static_cast<size_t>(roll) * lanes.lanes(used) + lanes.laneOf(used, upper)];
}

void CarryTable::solveTurn(LaneSolver& solver, int used) const {
    std::array<LaneSuccessor, kCategoryCount> open{};
    int n = 0;
    for (int c = 0; c < kCategoryCount; ++c) {
        if (used & (1 << c)) continue;
        const int next = used | (1 << c);
        // The last field marks the values as differing by roll, because the next turn starts with
        // this turn's faces showing.
        open[n++] = {c, rows_[next].data(), UpperLanes::instance().lanes(next), true};
    }
    solver.terminal(used, std::span(open.data(), n));
    // Each pass steps back one roll: expand averages over the dice thrown, bestOf picks the best
    // hold. A full card starts from zeros and stays at zero.
    for (int r = 0; r < kRollsPerTurn; ++r) {
        solver.expand();
        solver.bestOf();
    }
}

void CarryTable::store(const LaneSolver& solver, int used) {
    std::vector<float>& out = rows_[used];
    out.assign(solver.rolls(), solver.rolls() + rowFloats(used));
    // Keep 0 holds no dice and lane 0 is the empty card's, which is a game with its first faces
    // unseen.
    if (used == 0) fresh_ = solver.keep(0)[0];
}

bool CarryTable::solveSets(std::vector<int> sets, int threads, bool dropSolved,
                           const std::function<void(double)>& progress,
                           const std::atomic<bool>* stop) {
    // Larger sets first: every set comes after the sets it leads to. A worker
    // waits only for the successors still being solved, never for a whole
    // layer, so the last sets of a layer overlap the first of the next.
    std::stable_sort(sets.begin(), sets.end(), [](int a, int b) { return layer(a) > layer(b); });
    std::vector<std::atomic<bool>> solved(kMaskCount);
    std::vector<std::atomic<int>> waiting(kMaskCount);  // sets still to read a set's rows
    // Sets already present count as solved, so no worker waits for them.
    for (int m = 0; m < kMaskCount; ++m) solved[m] = has(m);
    for (int m : sets)
        for (int c = 0; c < kCategoryCount; ++c)
            if (!(m & (1 << c))) ++waiting[m | (1 << c)];
    int64_t total = 0;
    for (int m : sets) total += work(m);
    std::atomic<int64_t> done{0};
    std::atomic<size_t> next{0};
    std::atomic<bool> stopped{false};
    int shown = -1;
    auto run = [&](bool reporter) {
        LaneSolver solver;
        // Indices are handed out in list order, so a set's listed successors have been claimed
        // before it. The earliest unfinished set therefore never waits on a later one, and the
        // waits cannot deadlock.
        for (size_t i = next++; i < sets.size(); i = next++) {
            const int m = sets[i];
            for (int c = 0; c < kCategoryCount; ++c)
                if (!(m & (1 << c))) solved[m | (1 << c)].wait(false);
            // Tested after the waits: a set released by a stop has no rows, but stopped is set
            // before its flag, so a worker it wakes skips the solve here.
            if (stopped || (stop && stop->load(std::memory_order_relaxed))) {
                // Later sets may wait for this one: release them.
                stopped = true;
                solved[m] = true;
                solved[m].notify_all();
                continue;
            }
            solveTurn(solver, m);
            store(solver, m);
            // Must follow store: this write publishes the finished rows to the workers waiting on
            // the flag.
            solved[m] = true;
            solved[m].notify_all();
            for (int c = 0; c < kCategoryCount; ++c) {
                const int after = m | (1 << c);
                // A category already in m leads nowhere and was never counted, so it must not
                // reach the decrement. In a full build a set of six categories starts at 6, one
                // per set that reads it, and only the worker that brings it to 0 may free it.
                if ((m & (1 << c)) || --waiting[after] > 0) continue;
                if (dropSolved && layer(after) > kKeptLayers)
                    std::vector<float>().swap(rows_[after]);
            }
            const int64_t now = done += work(m);
            if (reporter && progress) {
                // With 30 of 1200 units done the step is 30 * 200 / 1200 = 5; progress is called
                // only when the step changes.
                const int step = static_cast<int>(now * kProgressSteps / total);
                if (step != shown) {
                    shown = step;
                    progress(static_cast<double>(now) / static_cast<double>(total));
                }
            }
        }
    };
    const int n = std::min<int>(threads, static_cast<int>(sets.size()));
    {
        // The jthreads join at the end of this block, before stopped is read and before the locals
        // that run captures go away.
        std::vector<std::jthread> pool;
        pentova::WorkerThreads::start(pool, n - 1, run, false);
        run(true);
    }
    return !stopped;
}

bool CarryTable::compute(int threads, const std::function<void(double)>& progress,
                         const std::atomic<bool>* stop, bool keepAll) {
    std::vector<int> sets(kMaskCount);
    for (int m = 0; m < kMaskCount; ++m) sets[m] = m;
    // Rows left from an earlier build would make has() true and pass for solved sets.
    for (auto& r : rows_) std::vector<float>().swap(r);
    if (!solveSets(std::move(sets), Cores::resolve(threads), !keepAll, progress, stop)) {
        for (auto& r : rows_) std::vector<float>().swap(r);
        return false;
    }
    // The last set may finish on a worker that does not report, so the end is announced here.
    if (progress) progress(1.0);
    return true;
}

void CarryTable::computeFrom(int used, int threads) {
    std::vector<int> sets;
    // The loop walks the subsets downwards: for free = 101 in binary it visits 101, 100, 001 and
    // 000, and must stop there because the next step would wrap round to 101.
    const int free = kFullMask & ~used;
    // Every subset of the open categories, added to the used ones.
    for (int s = free;; s = (s - 1) & free) {
        const int m = used | s;
        // The successors of a listed set are supersets of used too, so they are present or listed
        // as well, as solveSets requires.
        if (m != used && !has(m)) sets.push_back(m);
        if (s == 0) break;
    }
    std::sort(sets.begin(), sets.end());
    solveSets(std::move(sets), Cores::resolve(threads), false, {}, nullptr);
}

void CarryTable::dropLate() {
    for (int m = 0; m < kMaskCount; ++m)
        if (layer(m) > kKeptLayers) std::vector<float>().swap(rows_[m]);
}

int64_t CarryTable::keptStateCount() {
    const UpperLanes& lanes = UpperLanes::instance();
    int64_t n = 0;
    for (int m = 0; m < kMaskCount; ++m)
        if (layer(m) <= kKeptLayers)
            n += static_cast<int64_t>(lanes.sums(m)) * DiceSpace::kRollCount;
    return n;
}

std::vector<float> CarryTable::packed() const {
    const UpperLanes& lanes = UpperLanes::instance();
    std::vector<float> out;
    out.reserve(static_cast<size_t>(keptStateCount()));
    for (int m = 0; m < kMaskCount; ++m) {
        if (layer(m) > kKeptLayers) continue;
        const int n = lanes.lanes(m);
        for (int i = 0; i < lanes.sums(m); ++i)
            for (int r = 0; r < DiceSpace::kRollCount; ++r)
                out.push_back(rows_[m][static_cast<size_t>(r) * n + i]);
    }
    return out;
}

bool CarryTable::unpack(const std::vector<float>& values, double fresh) {
    // Checked before a row is touched, so a refused payload leaves the table as it was.
    if (static_cast<int64_t>(values.size()) != keptStateCount()) return false;
    const UpperLanes& lanes = UpperLanes::instance();
    size_t at = 0;
    for (int m = 0; m < kMaskCount; ++m) {
        if (layer(m) > kKeptLayers) continue;
        const int n = lanes.lanes(m);
        const int real = lanes.sums(m);
        std::vector<float>& rows = rows_[m];
        rows.assign(rowFloats(m), 0.0f);
        for (int i = 0; i < real; ++i)
            for (int r = 0; r < DiceSpace::kRollCount; ++r)
                rows[static_cast<size_t>(r) * n + i] = values[at++];
        // Padding lanes repeat the last real one, as a build leaves them.
        for (int i = real; i < n; ++i)
            for (int r = 0; r < DiceSpace::kRollCount; ++r)
                rows[static_cast<size_t>(r) * n + i] = rows[static_cast<size_t>(r) * n + real - 1];
    }
    fresh_ = fresh;
    return true;
}

}  // namespace pentova::strategy
