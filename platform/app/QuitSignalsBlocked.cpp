/*
 * Saves the calling thread's signal mask while adding two signals to it, then restores it.
 */
#include "QuitSignalsBlocked.h"

#include <pthread.h>

namespace kit {

QuitSignalsBlocked::QuitSignalsBlocked() {
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGINT);
    sigaddset(&quit, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &quit, &previous_);
}

// Restoring the saved mask, rather than unblocking, keeps signals blocked that were blocked
// before.
QuitSignalsBlocked::~QuitSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace kit
