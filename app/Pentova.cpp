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

    // Once the window has closed its pointer dangles: forward only to a window
    // the application still lists, and post while it is locked so it cannot
    // go away between finding the board and posting to it.
    if (!WindowIsOpen() || !window->Lock()) return;
    BView* board = window->ChildAt(0);
    window->PostMessage(&data, board, NULL);
    window->Unlock();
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
