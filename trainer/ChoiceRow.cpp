#include "ChoiceRow.h"

#include <InterfaceDefs.h>

#include "ChoiceTable.h"

ChoiceRow::ChoiceRow(BRect frame)
    : BStringView(frame, "choice", "", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW) {}

void ChoiceRow::KeyDown(const char* bytes, int32 numBytes) {
    auto* table = dynamic_cast<ChoiceTable*>(Parent());
    if (table != nullptr && numBytes == 1 && (bytes[0] == B_UP_ARROW || bytes[0] == B_DOWN_ARROW)) {
        table->step(this, bytes[0] == B_UP_ARROW ? -1 : 1);
        return;
    }
    BStringView::KeyDown(bytes, numBytes);
}
