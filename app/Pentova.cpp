#include "Pentova.h"

#include <Entry.h>
#include <Message.h>
#include <Window.h>

#include "Locale.h"
#include "OutputCheck.h"
#include "PentovaView.h"
#include "PentovaWindow.h"
#include "ResourceFailure.h"

// Tests build this file with main renamed so they can call it.
#ifndef PENTOVA_MAIN
#define PENTOVA_MAIN main
#endif

PentovaApplication::PentovaApplication() : BApplication(kPentovaSignature) {
    window = new PentovaWindow(BRect(200, 200, 582, 600));
    board_ = BMessenger(window->view);
    window->Show();
}

PentovaApplication::~PentovaApplication() {}

void PentovaApplication::RefsReceived(BMessage* message) {
    entry_ref ref;
    if (message->FindRef("refs", &ref) != B_OK) return;

    BMessage data(kDataMessage);
    data.AddRef("refs", &ref);  // only the first reference goes on
    data.PrintToStream();

    // Through a messenger: once the window has closed, its pointer dangles
    // and a new window may sit at the same address.
    board_.SendMessage(&data);
}

int PENTOVA_MAIN() {
    pentova::OutputCheck::reserveStandardStreams();
    pentova::ResourceFailure::install("pentova");
    pentova::Locale::setUp();
    {
        PentovaApplication app;
        app.Run();
    }
    // A dropped file's message is printed.
    return pentova::OutputCheck::finish("pentova") ? 0 : 1;
}
