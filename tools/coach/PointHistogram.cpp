#include "PointHistogram.h"

#include <algorithm>

#include "scorerules.h"

namespace {

constexpr double kPerPoint = 1000.0;
constexpr double kMiddle = 0.5;

constexpr size_t kBins = static_cast<size_t>(kMaxGrandTotal * kPerPoint) + 1;

}  // namespace

void PointHistogram::add(double points) {
    if (bins_.empty()) bins_.resize(kBins);
    const double at = std::clamp(points * kPerPoint, 0.0, static_cast<double>(bins_.size() - 1));
    ++bins_[static_cast<size_t>(at)];
    ++count_;
}

void PointHistogram::add(const PointHistogram& other) {
    if (other.bins_.empty()) return;
    if (bins_.empty()) bins_.resize(kBins);
    for (size_t i = 0; i < bins_.size(); ++i) bins_[i] += other.bins_[i];
    count_ += other.count_;
}

double PointHistogram::quantile(double q) const {
    if (count_ == 0) return 0.0;
    const auto rank = static_cast<int64_t>(q * static_cast<double>(count_ - 1) + kMiddle);
    int64_t seen = 0;
    for (size_t i = 0; i < bins_.size(); ++i) {
        seen += bins_[i];
        if (seen > rank) return (static_cast<double>(i) + kMiddle) / kPerPoint;
    }
    return static_cast<double>(bins_.size() - 1) / kPerPoint;
}
