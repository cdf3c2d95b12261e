#include "Pentova.h"

#include <Entry.h>
#include <Message.h>
#include <Window.h>

#include "PentovaWindow.h"

// Tests build this file with main renamed so they can call it.
#ifndef PENTOVA_MAIN
#define PENTOVA_MAIN main
#endif

PentovaApplication::PentovaApplication() : BApplication(kPentovaSignature) {
    window = new PentovaWindow(BRect(200, 200, 582, 600));
    window->Show();
}

PentovaApplication::~PentovaApplication() {}

void PentovaApplication::RefsReceived(BMessage* message) {
    entry_ref ref;
    if (message->FindRef("refs", &ref) != B_OK) return;

    BMessage data(kDataMessage);
    data.AddRef("refs", &ref);  // only the first reference goes on
    data.PrintToStream();

    // Once the window has closed its pointer dangles; only forward to a window
    // the application still lists.
    if (!WindowIsOpen()) return;
    window->Lock();
    BView* board = window->ChildAt(0);
    window->Unlock();
    window->PostMessage(&data, board, NULL);
}

bool PentovaApplication::WindowIsOpen() const {
    for (int32 i = 0; i < CountWindows(); ++i) {
        if (WindowAt(i) == window) return true;
    }
    return false;
}

int PENTOVA_MAIN() {
    PentovaApplication app;
    app.Run();
    return 0;
}
