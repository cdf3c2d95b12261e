#include "Pentova.h"

#include <Entry.h>
#include <Message.h>
#include <Window.h>

#include <string>

#include "CommandLine.h"
#include "Locale.h"
#include "OutputCheck.h"
#include "PentovaView.h"
#include "PentovaWindow.h"
#include "ResourceFailure.h"
#include "Translate.h"

// Tests build this file with main renamed so they can call it.
#ifndef PENTOVA_MAIN
#define PENTOVA_MAIN main
#endif

namespace {
constexpr const char* kProgram = "pentova";
// TRANSLATORS: keep the options as they are; they are typed so.
constexpr const char* kUsage = pentova::noop(
    "usage: pentova\n"
    "Plays Pentova: roll five dice up to three times a turn and fill the\n"
    "thirteen categories of the score card. F1 in the window tells the rules\n"
    "and the keys. Keeps no files.\n"
    "\n"
    "  --help     this text\n"
    "  --version  the version\n");
}  // namespace

PentovaApplication::PentovaApplication()
    : BApplication(kPentovaSignature),
      desktop_({"Pentova",
                pentova::tr("A dice game: five dice, three rolls a turn, thirteen categories."),
                pentova::tr("Pentova keeps no files.")}) {
    window = new PentovaWindow(BRect(200, 200, 582, 600));
    board_ = BMessenger(window->view);
    desktop_.install(window, window->view, ID_NEW);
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

int PENTOVA_MAIN(int argc, char** argv) {
    using pentova::shell::CommandLine;
    pentova::OutputCheck::reserveStandardStreams();
    pentova::ResourceFailure::install(kProgram);
    pentova::Locale::setUp();
    // Without arguments the game starts; it takes only the standard options.
    if (argc > 1) {
        const CommandLine::Standard which = CommandLine::standard(argv[1]);
        const int unknown = which == CommandLine::Standard::None ? 1 : 2;
        if (unknown < argc)
            return CommandLine::refuse(
                kProgram, pentova::format(pentova::tr("unknown argument '%s'"), argv[unknown]),
                pentova::tr(kUsage));
        return CommandLine::answer(which, kProgram, pentova::tr(kUsage));
    }
    {
        PentovaApplication app;
        app.Run();
    }
    // A dropped file's message is printed.
    return pentova::OutputCheck::finish(kProgram) ? 0 : 1;
}
