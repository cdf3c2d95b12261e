#ifndef PENTOVA_TRAINER_SCORECHART_H
#define PENTOVA_TRAINER_SCORECHART_H

#include <View.h>

#include <vector>

// The end-of-game chart: the expected final score at the start of each turn
// and the final score, as a line drawn with the view's own drawing calls,
// over a line at the expectation of the game's start.
class ScoreChart : public BView {
public:
    explicit ScoreChart(BRect frame);

    // Values below 0 are missing and skipped.
    void setSeries(std::vector<double> series);
    const std::vector<double>& series() const { return series_; }
    void Draw(BRect updateRect) override;

    // Where value `value` of point `index` is drawn, in the view's coordinates.
    BPoint pointFor(int index, double value) const;

private:
    void range(double& low, double& high) const;

    std::vector<double> series_;
};

#endif
