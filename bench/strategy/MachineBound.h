#ifndef PENTOVA_BENCH_STRATEGY_MACHINEBOUND_H
#define PENTOVA_BENCH_STRATEGY_MACHINEBOUND_H

#include <cstdint>

// What this machine does at best, measured now: lane operations (an add or
// a maximum on one float or double lane) per second, with every operand in
// registers, on `threads` threads at once. A solve's bound is its lane
// operations over this.
class MachineBound {
public:
    static double laneOpsPerSecond(bool doubles, int threads);
    // Seconds that `laneOps` take at that rate.
    static double seconds(int64_t laneOps, bool doubles, int threads) {
        return static_cast<double>(laneOps) / laneOpsPerSecond(doubles, threads);
    }
};

#endif
