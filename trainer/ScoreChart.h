#ifndef PENTOVA_TRAINER_SCORECHART_H
#define PENTOVA_TRAINER_SCORECHART_H

#include <View.h>

#include <vector>

#include "TrainerPages.h"

// The end-of-game chart: the expected final score at the start of each turn
// and the final score, on axes with a tick a turn, over a line at the game's
// start expectation; each turn's worst decision is marked at that turn's
// tick, by its class in a shape and a colour of its own. A key below names
// the classes, the start line and the final score, so no label lies in the
// plot. A click on a turn's tick or mark asks the window to review that turn.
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
    // Where the mark of turn `turn` (1..13) is drawn; empty when it has none.
    BRect markFor(int turn) const;

private:
    void range(double& low, double& high) const;
    void drawAxes(double low, double high);
    void drawMarks();
    void drawKey();
    void drawMark(int kind, BRect where);

    std::vector<double> series_;
    std::vector<int> classes_;
};

#endif
