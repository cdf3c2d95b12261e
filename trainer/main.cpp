// pentova-trainer: the game's board with the exact coach beside it.
#include <cstdio>
#include <cstring>

#include "TrainerApplication.h"

namespace {
constexpr int kUsageError = 2;
constexpr int kStatsLost = 1;
const char kUsage[] =
    "usage: pentova-trainer\n"
    "Plays Pentova with a coach beside the board: the best move, what each\n"
    "category would give, and what each decision cost. Press A to hide or\n"
    "show the advice. Statistics are kept in $XDG_DATA_HOME/pentova.\n";
}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        std::fprintf(stderr, "pentova-trainer: unknown argument '%s'; try --help\n", argv[1]);
        return kUsageError;
    }
    TrainerApplication app;
    app.Run();
    return app.statsFailed() ? kStatsLost : 0;
}
