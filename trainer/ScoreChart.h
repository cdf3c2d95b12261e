#ifndef PENTOVA_TRAINER_SCORECHART_H
#define PENTOVA_TRAINER_SCORECHART_H

#include <View.h>

#include <vector>

#include "TrainerPages.h"

// The end-of-game chart: the expected final score at the start of each turn
// and the final score, on axes with a tick a turn, over a line at the game's
// start expectation; each turn's worst decision is marked by its class. A
// click on a point asks the window to review that turn.
class ScoreChart : public BView {
public:
    static constexpr int kPoints = 14;  // each turn's start, then the end

    explicit ScoreChart(BRect frame);

    // Values below 0 are missing and skipped. `classes`: per turn (1..13 at
    // 0..12), the worst class of its decisions (0 for none or the best).
    void setSeries(std::vector<double> series, std::vector<int> classes = {});
    const std::vector<double>& series() const { return series_; }
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;

    // Where value `value` of point `index` is drawn, in the view's coordinates.
    BPoint pointFor(int index, double value) const;
    // The turn a click at `where` reviews: 1..13, or 0 for none.
    int turnAt(BPoint where) const;

private:
    void range(double& low, double& high) const;
    void drawAxes(double low, double high);
    void drawMarks();

    std::vector<double> series_;
    std::vector<int> classes_;
};

#endif
