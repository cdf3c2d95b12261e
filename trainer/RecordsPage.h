#ifndef PENTOVA_TRAINER_RECORDSPAGE_H
#define PENTOVA_TRAINER_RECORDSPAGE_H

#include <View.h>

#include <array>
#include <string>

#include "PageFacts.h"
#include "PanelFoot.h"
#include "PanelParts.h"

// The games kept, newest first, a row each (when, score, rating, finished
// or abandoned); the row chosen, or any clicked, opens the game's review.
class RecordsPage : public BView {
public:
    explicit RecordsPage(BRect frame);
    void AttachedToWindow() override;

    void show(const RecordsFacts& facts);
    PanelFoot& foot() { return foot_; }

private:
    struct Line {
        BStringView* mark = nullptr;
        BStringView* date = nullptr;  // read as the whole row
        BStringView* score = nullptr;
        BStringView* rating = nullptr;
        BStringView* state = nullptr;
    };

    panel::Head head_;
    std::array<Line, RecordsFacts::kRows> lines_{};
    PanelFoot foot_;
};

#endif
