// pentova-trainer: the game's board with the exact coach beside it.
#include <cstdio>
#include <cstring>
#include <string>

#include "CommandLine.h"
#include "Locale.h"
#include "OutputCheck.h"
#include "RecordStore.h"
#include "ResourceFailure.h"
#include "TerminalEscape.h"
#include "TrainerApplication.h"
#include "Translate.h"

namespace {
constexpr int kUsageError = 2;
constexpr int kGameLost = 1;  // its statistics or its record
constexpr int kRecordRefused = 1;
constexpr int kOutputLost = 1;
constexpr const char* kProgram = "pentova-trainer";
// TRANSLATORS: keep the options and FILE as they are; they are typed so.
constexpr const char* kUsage = pentova::noop(
    "usage: pentova-trainer [--review FILE]\n"
    "Plays Pentova with a coach beside the board: the best move, every choice\n"
    "ranked, and what each decision cost. Keys: A hides or shows the advice,\n"
    "F plays the advised move, P practice, R reviews the last game (arrows step,\n"
    "N and B go to the next and previous error, Escape closes), H shows the\n"
    "progress over every game (H or Escape goes back), L lists the games kept,\n"
    "W says why, T the tutor, D drills your own mistakes. Statistics and a\n"
    "record of every game are kept in\n"
    "$XDG_DATA_HOME/pentova.\n"
    "\n"
    "  --review FILE  opens a game record to go through its decisions\n"
    "  --help         this text\n"
    "  --version      the version\n");
}  // namespace

int main(int argc, char** argv) {
    pentova::OutputCheck::reserveStandardStreams();
    pentova::ResourceFailure::install(kProgram);
    pentova::Locale::setUp();
    TrainerSetup setup;
    for (int i = 1; i < argc; ++i) {
        using pentova::shell::CommandLine;
        const CommandLine::Standard standard = CommandLine::standard(argv[i]);
        if (standard != CommandLine::Standard::None)
            return CommandLine::answer(standard, kProgram, pentova::tr(kUsage));
        if (std::strcmp(argv[i], "--review") == 0) {
            if (setup.review) {
                std::fprintf(stderr, "pentova-trainer: %s\n",
                             pentova::tr("--review: given twice; give one record"));
                return kUsageError;
            }
            if (i + 1 >= argc) {
                std::fprintf(stderr, "pentova-trainer: %s\n",
                             pentova::tr("--review: give the path of a game record"));
                return kUsageError;
            }
            // Read before any window opens: a bad file is one line and an exit.
            pentova::Result<pentova::analysis::GameRecord> record =
                pentova::analysis::RecordStore::load(argv[++i]);
            if (!record) {
                std::fprintf(stderr, "pentova-trainer: %s\n", record.error().reason.c_str());
                return kRecordRefused;
            }
            setup.review = std::move(*record);
            continue;
        }
        return pentova::shell::CommandLine::refuse(
            kProgram,
            pentova::format(pentova::tr("unknown argument '%s'"),
                            kit::EscapeForTerminal(argv[i]).c_str()),
            pentova::tr(kUsage));
    }
    bool statsFailed = false;
    {
        TrainerApplication app(std::move(setup));
        app.Run();
        statsFailed = app.statsFailed();
    }
    // A dropped file's message is printed.
    if (!pentova::OutputCheck::finish(kProgram)) return kOutputLost;
    return statsFailed ? kGameLost : 0;
}
