#ifndef PENTOVA_STRATEGY_KEEPTABLES_H
#define PENTOVA_STRATEGY_KEEPTABLES_H

#include <array>
#include <cstdint>

#include "DiceSpace.h"

namespace pentova::strategy {

// DiceSpace's keeps, worked out by the compiler in the same order, so that
// the turn kernels can be straight-line code with fixed offsets
// (BlockSolver checks at start-up that both agree).
class KeepTables {
public:
    static constexpr int kKeeps = DiceSpace::kKeepCount;
    static constexpr int kPartial = DiceSpace::kPartialCount;
    // Pull steps of best-of: (keep, keep less one die of a face it holds),
    // keep by keep in ascending order.
    static constexpr int kSteps = 1260;
    using Counts = std::array<int8_t, kFaces>;
    struct Step {
        int16_t keep;
        int16_t less;
    };

    static constexpr std::array<Counts, kKeeps> counts() {
        std::array<Counts, kKeeps> all{};
        int n = 0;
        for (int dice = 0; dice <= kDice; ++dice) {
            // As DiceSpace's collect: each face's count from the most down.
            Counts c{};
            collect(c, 0, dice, all, n);
        }
        return all;
    }

    static constexpr int kKeyBase = kDice + 1;
    static constexpr int kKeys = 46656;  // kKeyBase to the power of kFaces
    static constexpr int key(const Counts& c) {
        int k = 0;
        for (int f = kFaces - 1; f >= 0; --f) k = k * kKeyBase + c[f];
        return k;
    }
    // Keep index by key(counts), -1 for more than five dice.
    static constexpr std::array<int16_t, kKeys> byKey(const std::array<Counts, kKeeps>& all) {
        std::array<int16_t, kKeys> t{};
        for (int16_t& i : t) i = -1;
        for (int k = 0; k < kKeeps; ++k) t[key(all[k])] = static_cast<int16_t>(k);
        return t;
    }

    // The keeps with one more die of each face, for each partial keep.
    static constexpr std::array<std::array<int16_t, kFaces>, kPartial> grow() {
        const auto all = counts();
        const auto index = byKey(all);
        std::array<std::array<int16_t, kFaces>, kPartial> g{};
        for (int k = 0; k < kPartial; ++k)
            for (int f = 0; f < kFaces; ++f) {
                Counts c = all[k];
                ++c[f];
                g[k][f] = index[key(c)];
            }
        return g;
    }

    static constexpr std::array<Step, kSteps> steps() {
        const auto all = counts();
        const auto index = byKey(all);
        std::array<Step, kSteps> s{};
        int n = 0;
        for (int k = 1; k < kKeeps; ++k)
            for (int f = 0; f < kFaces; ++f) {
                if (all[k][f] == 0) continue;
                Counts c = all[k];
                --c[f];
                s[n++] = {static_cast<int16_t>(k), index[key(c)]};
            }
        return s;
    }

private:
    static constexpr void collect(Counts& c, int face, int remaining,
                                  std::array<Counts, kKeeps>& all, int& n) {
        if (face == kFaces - 1) {
            c[face] = static_cast<int8_t>(remaining);
            all[n++] = c;
            return;
        }
        for (int v = remaining; v >= 0; --v) {
            c[face] = static_cast<int8_t>(v);
            collect(c, face + 1, remaining - v, all, n);
        }
    }
};

}  // namespace pentova::strategy

#endif
