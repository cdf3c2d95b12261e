#ifndef KIT_APP_QUITSIGNALSBLOCKED_H
#define KIT_APP_QUITSIGNALSBLOCKED_H

// Blocks SIGINT and SIGTERM in the calling thread for its lifetime. A thread
// started meanwhile inherits the mask, so the kit's own threads never take
// these signals: they reach the program's main thread or the signal watcher,
// and a looper is never interrupted in the middle of a wait.

#include <signal.h>

namespace kit {

class QuitSignalsBlocked {
public:
    QuitSignalsBlocked();
    ~QuitSignalsBlocked();
    QuitSignalsBlocked(const QuitSignalsBlocked&) = delete;
    QuitSignalsBlocked& operator=(const QuitSignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

}  // namespace kit

#endif
