#ifndef PENTOVA_TRAINER_CHOICEROW_H
#define PENTOVA_TRAINER_CHOICEROW_H

#include <StringView.h>

// The move's cell of a row of ranked choices, read as the whole row. While
// a reader listens the list is one stop of the Tab order, at the row last
// read; Up and Down go to the row above or below.
class ChoiceRow : public BStringView {
public:
    explicit ChoiceRow(BRect frame);
    void KeyDown(const char* bytes, int32 numBytes) override;
};

#endif
