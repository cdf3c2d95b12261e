#ifndef KIT_INTERFACE_ALERTWAIT_H
#define KIT_INTERFACE_ALERTWAIT_H

// What a thread in BAlert::Go() waits on: the alert's answer, or the
// application shutting down.

#include <SupportDefs.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace kit {

class LooperCore;

struct AlertWait {
    std::mutex mutex;
    std::condition_variable changed;
    bool answered = false;  // the alert is gone; `result` holds its answer
    bool cancelled = false;
    int32 result = -1;
    // The looper waiting in Go(), if any: it is busy again from the moment
    // the answer is given, so the test interface never sees a gap.
    std::shared_ptr<LooperCore> waiter;

    void Answer(int32 index);  // the button index, -1 when closed otherwise
    void Cancel();
    // Blocks until answered or cancelled; true when answered.
    bool Wait();

    // Waits of every thread now in Go().
    static void Register(const std::shared_ptr<AlertWait>& wait);
    static void Unregister(const std::shared_ptr<AlertWait>& wait);
    // Shutdown: every Go() returns -1, now and from now on until Reset().
    static void CancelAll();
    static void Reset();
    static bool Cancelling();
};

}  // namespace kit

#endif
