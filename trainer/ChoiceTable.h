#ifndef PENTOVA_TRAINER_CHOICETABLE_H
#define PENTOVA_TRAINER_CHOICETABLE_H

#include <View.h>

#include <array>
#include <string>
#include <vector>

#include "ErrorClass.h"
#include "RankedChoices.h"

class BStringView;

// The ranked alternatives of one decision, a row each: the player's mark,
// the move, its expected final score, what it gives away against the best
// and the class that puts it in, in the class's colour; under the rows a
// key of the classes by cost.
class ChoiceTable : public BView {
public:
    static constexpr int kRows = 13;
    static constexpr float kRowHeight = 14;
    // The header, the rows, then the key.
    static constexpr float kHeight = (kRows + 2) * kRowHeight;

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
        BStringView* kind = nullptr;  // the class's name
    };
    BStringView* heading = nullptr;
    BStringView* finalHeading = nullptr;
    BStringView* behindHeading = nullptr;
    std::array<Row, kRows> rows{};
    // "Cost from:", then each class but the best with the cost it starts at.
    BStringView* keyCaption = nullptr;
    std::array<BStringView*, pentova::analysis::ErrorClass::kCount - 1> key{};

private:
    void layOutKey();
    void keepForReader(int row);

    int shown_ = 0;   // rows with a choice
    int reader_ = 0;  // the row a reader's Tab comes to
};

#endif
