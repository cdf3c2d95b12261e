// A trainer's keeper at work when the quit signals come, as a program of its
// own: it keeps one finished game in DATA_DIR with every flush to disk slowed,
// under an application that the signals end.
//
//   trainer_keeper_signal_child DATA_DIR

#include <Application.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "GameKeeper.h"
#include "HeadlessTest.h"

namespace {

// As on a slow disk: the time in which the test's signals arrive.
constexpr std::chrono::milliseconds kSlowFlush{400};
constexpr int kSetupFailed = 3;
constexpr int kRunReturned = 4;

pentova::analysis::GameRecord Played() {
    pentova::analysis::GameRecord r("2026-12-25T10:00:00Z", {1, 1, 1, 1, 1}, true);
    for (int c = 0; c < kCategoryCount; ++c) {
        r.roll({}, {6, 6, 6, 6, 6});
        r.enter(c);
    }
    return r;
}

}  // namespace

// Linked before the C library's, so the keeper's writes come here.
extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    std::this_thread::sleep_for(kSlowFlush);
    return real ? real(fd) : 0;
}

int main(int argc, char** argv) {
    if (argc != 2) return kSetupFailed;
    const std::string dir = argv[1];
    {
        kit::testing::HeadlessSession session;
        BApplication app("application/x-vnd.pentova-keeper-signal-test");
        {
            GameKeeper keeper{StatsStore(dir), pentova::analysis::RecordStore(dir), {}};
            session.StartRun(&app);
            keeper.keep({330, 2.0, 26, 325.0, "2026-12-25T10:00:00Z"}, Played());
            while (!session.RunReturned())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            session.JoinRun();
        }  // the keeper keeps the game it was given, then stops
    }      // ~BApplication raises the first signal again here
    _exit(kRunReturned);
}
