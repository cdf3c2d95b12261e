#include "StrategyTable.h"

#include <algorithm>
#include <bit>
#include <thread>
#include <tuple>

#include "BlockSolver.h"
#include "Cores.h"
#include "WorkerThreads.h"

namespace pentova::strategy {

namespace {

constexpr int kProgressSteps = 200;

// Where each kept set's rows start in the image, in values after kRowsAt.
template <Rules R>
const std::vector<size_t>& keptOffsets() {
    static const std::vector<size_t> offsets = [] {
        std::vector<size_t> at(kMaskCount + 1, 0);
        size_t next = 0;
        for (int m = 0; m < kMaskCount; ++m) {
            at[m] = next;
            if (StrategyTable<R>::layer(m) <= StrategyTable<R>::kKeptLayers)
                next +=
                    static_cast<size_t>(StrategyTable<R>::kRows) * UpperLanes::instance().lanes(m);
        }
        at[kMaskCount] = next;
        return at;
    }();
    return offsets;
}

template <Rules R>
size_t rowBytes(int used) {
    return sizeof(typename StrategyTable<R>::Value) * StrategyTable<R>::kRows *
           UpperLanes::instance().lanes(used);
}

}  // namespace

template <Rules R>
StrategyTable<R>::StrategyTable() : rows_(kMaskCount, nullptr) {}

template <Rules R>
size_t StrategyTable<R>::imageBytes() {
    return kRowsAt + keptOffsets<R>()[kMaskCount] * sizeof(Value);
}

template <Rules R>
typename StrategyTable<R>::Value* StrategyTable<R>::place(int used) {
    if (layer(used) > kKeptLayers) return static_cast<Value*>(arena_.take(rowBytes<R>(used)));
    return reinterpret_cast<Value*>(image_.writable() + kRowsAt) + keptOffsets<R>()[used];
}

template <Rules R>
void StrategyTable<R>::ownImage() {
    if (image_.writable()) return;
    // A mapped file is read-only: its sets move to an image of our own.
    MappedImage own = MappedImage::anonymous(imageBytes());
    if (!image_.empty()) std::copy(image_.data(), image_.data() + imageBytes(), own.writable());
    image_ = std::move(own);
    const Value* base = reinterpret_cast<const Value*>(image_.data() + kRowsAt);
    for (int m = 0; m < kMaskCount; ++m)
        if (rows_[m] && layer(m) <= kKeptLayers) rows_[m] = base + keptOffsets<R>()[m];
}

template <Rules R>
void StrategyTable<R>::release(int used) {
    if (!rows_[used]) return;
    if (layer(used) > kKeptLayers) arena_.give(const_cast<Value*>(rows_[used]), rowBytes<R>(used));
    rows_[used] = nullptr;
}

template <Rules R>
void StrategyTable<R>::clear() {
    std::fill(rows_.begin(), rows_.end(), nullptr);
    arena_.reset();
    image_ = MappedImage();
}

template <Rules R>
void StrategyTable<R>::adopt(MappedImage image) {
    clear();
    image_ = std::move(image);
    const Value* base = reinterpret_cast<const Value*>(image_.data() + kRowsAt);
    for (int m = 0; m < kMaskCount; ++m)
        if (layer(m) <= kKeptLayers) rows_[m] = base + keptOffsets<R>()[m];
    fresh_ = *reinterpret_cast<const Value*>(image_.data() + kImageHeader);
}

template <Rules R>
int StrategyTable<R>::layer(int used) {
    return std::popcount(static_cast<unsigned>(used));
}

template <Rules R>
int64_t StrategyTable<R>::operations(int used) {
    return Solver::operationsPerSolve(kCategoryCount - layer(used),
                                      UpperLanes::instance().lanes(used), Traits::kRounds);
}

template <Rules R>
bool StrategyTable<R>::isComputed(int used, int upper) const {
    return used >= 0 && used < kMaskCount && upper >= 0 && upper < kUpperSums && has(used) &&
           UpperLanes::instance().laneOf(used, upper) >= 0 &&
           score_rules::capped_upper(upper) == upper;
}

template <Rules R>
typename StrategyTable<R>::Value StrategyTable<R>::value(int used, int upper, int roll) const {
    const UpperLanes& lanes = UpperLanes::instance();
    const size_t row = kRows > 1 ? static_cast<size_t>(roll) : 0;
    return rows_[used][row * lanes.lanes(used) + lanes.laneOf(used, upper)];
}

template <Rules R>
int StrategyTable<R>::successors(int used, Successors& open) const {
    int n = 0;
    for (int c = 0; c < kCategoryCount; ++c) {
        if (used & (1 << c)) continue;
        const int next = used | (1 << c);
        // Under roll-all the next set's values are the same whatever the
        // roll, so its single row does not advance.
        open[n++] = {c, rows_[next], UpperLanes::instance().lanes(next), kRows > 1};
    }
    return n;
}

template <Rules R>
void StrategyTable<R>::solveTurn(Solver& solver, int used,
                                 const std::function<void(const Solver&)>& stages) const {
    Successors open{};
    const int n = successors(used, open);
    solver.terminal(used, std::span(open.data(), n));
    for (int r = 0; r < Traits::kRounds; ++r) {
        solver.expand();
        if (stages) stages(solver);
        solver.bestOf();
    }
}

template <Rules R>
void StrategyTable<R>::solveInto(BlockSolver<Value>& solver, int used) {
    Successors open{};
    const int n = successors(used, open);
    Value* out = place(used);
    const Value keep0 =
        solver.solve(used, std::span(open.data(), n), Traits::kRounds, kRows == 1, out);
    if (used == 0) {
        fresh_ = kRows > 1 ? keep0 : out[0];
        *reinterpret_cast<Value*>(image_.writable() + kImageHeader) = static_cast<Value>(fresh_);
    }
    rows_[used] = out;
}

template <Rules R>
bool StrategyTable<R>::solveSets(std::vector<int> sets, int threads,
                                 const std::function<bool(int)>& drop,
                                 const std::function<void(double)>& progress,
                                 const std::atomic<bool>* stop) {
    // Larger sets first: every set comes after the sets it leads to. A worker
    // waits only for the successors still being solved, never for a whole
    // layer, so the last sets of a layer overlap the first of the next.
    // Within a layer, sets of the same used upper categories side by side:
    // they share the solver's upper tables, and fewer rows are live at once.
    auto order = [](int m) {
        return std::tuple(-layer(m), m & (kUpperMasks - 1), m >> kUpperCategories);
    };
    std::sort(sets.begin(), sets.end(), [&](int a, int b) { return order(a) < order(b); });
    if (!sets.empty() && layer(sets.back()) <= kKeptLayers) ownImage();
    std::vector<std::atomic<bool>> solved(kMaskCount);
    std::vector<std::atomic<int>> waiting(kMaskCount);  // sets still to read a set's rows
    for (int m = 0; m < kMaskCount; ++m) solved[m] = has(m);
    for (int m : sets)
        if (layer(m) > kKeptLayers) arena_.expect(rowBytes<R>(m));
    for (int m : sets)
        for (int c = 0; c < kCategoryCount; ++c)
            if (!(m & (1 << c))) ++waiting[m | (1 << c)];
    int64_t total = 0;
    for (int m : sets) total += UpperLanes::instance().lanes(m);
    std::atomic<int64_t> done{0};
    std::atomic<size_t> next{0};
    std::atomic<bool> stopped{false};
    int shown = -1;
    auto run = [&](bool reporter) {
        BlockSolver<Value> solver;
        for (size_t i = next++; i < sets.size(); i = next++) {
            const int m = sets[i];
            for (int c = 0; c < kCategoryCount; ++c)
                if (!(m & (1 << c))) solved[m | (1 << c)].wait(false);
            if (stopped || (stop && stop->load(std::memory_order_relaxed))) {
                // Later sets may wait for this one: release them.
                stopped = true;
                solved[m] = true;
                solved[m].notify_all();
                continue;
            }
            solveInto(solver, m);
            solved[m] = true;
            solved[m].notify_all();
            for (int c = 0; c < kCategoryCount; ++c) {
                const int after = m | (1 << c);
                if ((m & (1 << c)) || --waiting[after] > 0) continue;
                if (layer(after) > kKeptLayers && drop && drop(after)) release(after);
            }
            const int64_t now = done += UpperLanes::instance().lanes(m);
            if (reporter && progress) {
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
        std::vector<std::jthread> pool;
        pentova::WorkerThreads::start(pool, n - 1, run, false);
        run(true);
    }
    return !stopped;
}

template <Rules R>
bool StrategyTable<R>::compute(int threads, const std::function<void(double)>& progress,
                               const std::atomic<bool>* stop, bool keepAll) {
    std::vector<int> sets(kMaskCount);
    for (int m = 0; m < kMaskCount; ++m) sets[m] = m;
    clear();
    const std::function<bool(int)> drop = [](int) { return true; };
    if (!solveSets(std::move(sets), Cores::resolve(threads), keepAll ? nullptr : drop, progress,
                   stop)) {
        clear();
        return false;
    }
    if (progress) progress(1.0);
    return true;
}

template <Rules R>
void StrategyTable<R>::computeFrom(int used, int threads, int keepDepth) {
    std::vector<int> sets;
    const int free = kFullMask & ~used;
    // Every subset of the open categories, added to the used ones.
    for (int s = free;; s = (s - 1) & free) {
        const int m = used | s;
        if (!has(m)) sets.push_back(m);
        if (s == 0) break;
    }
    std::sort(sets.begin(), sets.end());
    const std::function<bool(int)> drop = [used, keepDepth](int m) {
        return std::popcount(static_cast<unsigned>(m & ~used)) > keepDepth;
    };
    solveSets(std::move(sets), Cores::resolve(threads), keepDepth < kCategoryCount ? drop : nullptr,
              {}, nullptr);
}

template <Rules R>
void StrategyTable<R>::dropLateBut(int used) {
    for (int m = 0; m < kMaskCount; ++m) {
        if (layer(m) <= kKeptLayers || (m & used) == used) continue;
        const bool traded = layer(m) == layer(used) && layer(used & ~m) == 1;
        if (!traded) release(m);
    }
}

template <Rules R>
int64_t StrategyTable<R>::keptStateCount() {
    const UpperLanes& lanes = UpperLanes::instance();
    int64_t n = 0;
    for (int m = 0; m < kMaskCount; ++m)
        if (layer(m) <= kKeptLayers) n += static_cast<int64_t>(lanes.sums(m)) * kRows;
    return n;
}

template <Rules R>
std::vector<typename StrategyTable<R>::Value> StrategyTable<R>::packed() const {
    const UpperLanes& lanes = UpperLanes::instance();
    std::vector<Value> out;
    out.reserve(static_cast<size_t>(keptStateCount()));
    for (int m = 0; m < kMaskCount; ++m) {
        if (layer(m) > kKeptLayers) continue;
        const int n = lanes.lanes(m);
        for (int i = 0; i < lanes.sums(m); ++i)
            for (int r = 0; r < kRows; ++r) out.push_back(rows_[m][static_cast<size_t>(r) * n + i]);
    }
    return out;
}

template <Rules R>
bool StrategyTable<R>::unpack(std::span<const Value> values, double fresh) {
    if (static_cast<int64_t>(values.size()) != keptStateCount()) return false;
    const UpperLanes& lanes = UpperLanes::instance();
    clear();
    ownImage();
    size_t at = 0;
    for (int m = 0; m < kMaskCount; ++m) {
        if (layer(m) > kKeptLayers) continue;
        const int n = lanes.lanes(m);
        const int real = lanes.sums(m);
        Value* rows = place(m);
        for (int i = 0; i < real; ++i)
            for (int r = 0; r < kRows; ++r) rows[static_cast<size_t>(r) * n + i] = values[at++];
        // Padding lanes repeat the last real one, as a build leaves them.
        for (int i = real; i < n; ++i)
            for (int r = 0; r < kRows; ++r)
                rows[static_cast<size_t>(r) * n + i] = rows[static_cast<size_t>(r) * n + real - 1];
        rows_[m] = rows;
    }
    fresh_ = fresh;
    *reinterpret_cast<Value*>(image_.writable() + kImageHeader) = static_cast<Value>(fresh);
    return true;
}

template class StrategyTable<Rules::Carry>;
template class StrategyTable<Rules::RollAll>;

}  // namespace pentova::strategy
