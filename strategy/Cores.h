#ifndef PENTOVA_STRATEGY_CORES_H
#define PENTOVA_STRATEGY_CORES_H

namespace pentova::strategy {

// The cores this process may run on (its affinity, as taskset sets it), at
// least 1, and no more threads than a limit on its address space leaves room for.
class Cores {
public:
    static int available();
    // `threads` when positive (within that limit), else available().
    static int resolve(int threads);
};

}  // namespace pentova::strategy

#endif
