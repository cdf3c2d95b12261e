#ifndef PENTOVA_TRAINER_LOSSVIEW_H
#define PENTOVA_TRAINER_LOSSVIEW_H

#include <View.h>

#include <array>
#include <string>

#include "LossSurvey.h"

class BStringView;

// Where the kept games lost their points: the mean loss a game in each
// category and in each phase of the game, a row each with its figure, under
// a heading that says what it is over. A reader hears each row as one line.
class LossView : public BView {
public:
    static constexpr int kRows = 12;  // the heading, 7 rows of categories, the 4 phases
    static constexpr float kRowHeight = 14;

    explicit LossView(BRect frame);
    void AttachedToWindow() override;
    void show(const LossSurvey::Facts& facts);

    // What the heading says: how many kept games, or how far the judging got.
    static std::string heading(const LossSurvey::Facts& facts);

private:
    struct Line {
        BStringView* label = nullptr;  // read as the whole line
        BStringView* figure = nullptr;
    };
    void showLine(const Line& line, const char* label, const std::string& figure);

    BStringView* heading_ = nullptr;
    std::array<Line, kCategoryCount> categories_{};
    std::array<Line, pentova::analysis::LossBreakdown::kPhases> phases_{};
};

#endif
