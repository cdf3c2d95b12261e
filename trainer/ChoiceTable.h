#ifndef PENTOVA_TRAINER_CHOICETABLE_H
#define PENTOVA_TRAINER_CHOICETABLE_H

#include <View.h>

#include <array>
#include <string>
#include <vector>

#include "RankedChoices.h"

class BStringView;

// The ranked alternatives of one decision, a row each: the player's mark,
// the move, its expected final score and what it gives away against the best.
class ChoiceTable : public BView {
public:
    static constexpr int kRows = 13;
    static constexpr float kRowHeight = 14;
    static constexpr float kHeight = (kRows + 1) * kRowHeight;  // the header, then the rows

    ChoiceTable(BPoint leftTop, float width);
    void AttachedToWindow() override;

    // An empty list clears the rows; `header` heads the moves' column.
    void show(const std::vector<Choice>& choices, const std::string& header);
    // A reader's Up or Down on a row: the focus to the row above or below.
    void step(BView* from, int by);

    struct Row {
        BStringView* mark = nullptr;
        BStringView* move = nullptr;
        BStringView* final = nullptr;
        BStringView* behind = nullptr;
    };
    BStringView* heading = nullptr;
    BStringView* finalHeading = nullptr;
    BStringView* behindHeading = nullptr;
    std::array<Row, kRows> rows{};

private:
    void keepForReader(int row);

    int shown_ = 0;   // rows with a choice
    int reader_ = 0;  // the row a reader's Tab comes to
};

#endif
