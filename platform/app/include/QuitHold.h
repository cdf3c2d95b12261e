#ifndef KIT_APP_QUITHOLD_H
#define KIT_APP_QUITHOLD_H

// While a QuitHold lives (a file being written that must be whole), a
// second SIGINT or SIGTERM does not end the program at once: it waits until
// the last hold is gone, but never longer than kQuitHoldLimit, and then ends
// it the way the signal asks. The first signal ends the program as always,
// through the application's orderly shutdown, which finishes what is held.

#include <chrono>

namespace kit {

constexpr std::chrono::seconds kQuitHoldLimit{20};

class QuitHold {
public:
    QuitHold();
    ~QuitHold();
    QuitHold(const QuitHold&) = delete;
    QuitHold& operator=(const QuitHold&) = delete;

    // How many holds are alive.
    static int Count();
    // Until no hold is alive or `limit` has passed; true when none is.
    static bool WaitForNone(std::chrono::milliseconds limit);
};

}  // namespace kit

#endif
