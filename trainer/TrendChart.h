#ifndef PENTOVA_TRAINER_TRENDCHART_H
#define PENTOVA_TRAINER_TRENDCHART_H

#include <View.h>

#include <string>
#include <vector>

#include "GameHistory.h"

// The progress chart, games on the x axis: above, each game's score and the
// mean score of the last few games; below, each game's decision loss and its
// mean on bands of the rating levels, each named. Loss rises upwards, one
// band a level, linear within a band.
class TrendChart : public BView {
public:
    // The newest games drawn; older ones stay in the means.
    static constexpr int kMaxGames = 100;
    // Where the Beginner band ends: a loss beyond it is drawn at its top.
    static constexpr double kLossCeiling = 150;

    explicit TrendChart(BRect frame);

    // `games` and `trend` of the same games, oldest first.
    void setTrend(std::vector<pentova::analysis::PlayedGame> games,
                  std::vector<pentova::analysis::TrendPoint> trend);
    const std::vector<pentova::analysis::TrendPoint>& trend() const { return trend_; }
    void Draw(BRect updateRect) override;

    // How far up the loss axis `loss` lies: 0 at no loss, one a level, up to
    // the number of levels.
    static double lossLevel(double loss);
    // The step between numbered game ticks for `count` games: 1, 2, 5, 10, 20 ...
    static int tickStep(int count);

private:
    float xFor(int index) const;
    float scoreY(double score) const;
    float lossY(double loss) const;
    void drawScores();
    void drawLosses();
    void drawGameAxis();
    // The level names as they fit, and the right margin that holds them.
    void layOutNames();

    std::vector<pentova::analysis::PlayedGame> games_;
    std::vector<pentova::analysis::TrendPoint> trend_;
    double low_ = 0, high_ = 0;  // the score axis
    float right_ = 0;            // the margin right of the plots
    std::vector<std::string> names_;
    std::vector<float> nameX_;
};

#endif
