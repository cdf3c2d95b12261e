#ifndef PENTOVA_COACH_POINTHISTOGRAM_H
#define PENTOVA_COACH_POINTHISTOGRAM_H

#include <cstdint>
#include <vector>

// Counts of point figures (0..375) in bins a thousandth wide, for quantiles
// in bounded memory: the rounding edges of two printed decimals (x.xx5) are
// bin edges, so a bin's middle prints as every figure in it does.
class PointHistogram {
public:
    void add(double points);
    void add(const PointHistogram& other);
    int64_t count() const { return count_; }
    // The figure of rank round(q * (count - 1)), as the middle of its bin; 0 when empty.
    double quantile(double q) const;

private:
    std::vector<int64_t> bins_;  // allocated by the first figure
    int64_t count_ = 0;
};

#endif
