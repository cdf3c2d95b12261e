#include "TutorQuestion.h"

#include <AppDefs.h>
#include <Button.h>
#include <Message.h>

#include "Translate.h"

TutorQuestion::TutorQuestion(const char* question)
    : BAlert(pentova::tr("Tutor"), question, pentova::tr("Play it (P)"),
             pentova::tr("Take it back"), nullptr, B_WIDTH_FROM_WIDEST, B_WARNING_ALERT) {}

void TutorQuestion::DispatchMessage(BMessage* message, BHandler* handler) {
    int8 byte = 0;
    if (message->what == B_KEY_DOWN && message->FindInt8("byte", &byte) == B_OK &&
        (byte | 0x20) == kPlayKey) {
        ButtonAt(kPlay)->Invoke();
        return;
    }
    BAlert::DispatchMessage(message, handler);
}

bool TutorQuestion::ask(const char* question) {
    return (new TutorQuestion(question))->Go() == kPlay;
}
