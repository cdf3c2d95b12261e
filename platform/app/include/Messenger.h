#ifndef _MESSENGER_H
#define _MESSENGER_H

// Names a looper (and one of its handlers) without pointing at it: a
// messenger holds the looper's lock and queue, which outlive it, so
// sending or locking through a messenger whose looper is gone fails
// without touching freed memory, even when a new looper now sits at the
// old address.

#include <Errors.h>
#include <SupportDefs.h>

#include <memory>

class BHandler;
class BLooper;
class BMessage;

namespace kit {
class LooperCore;
}

class BMessenger {
public:
    BMessenger();
    // Targets `handler` in its looper, or `looper` itself when handler is
    // NULL; both must exist now. `result`: B_OK; B_BAD_HANDLER when the
    // handler is in no looper, B_MISMATCHED_VALUES when in another than
    // `looper`, B_BAD_VALUE when both are NULL.
    explicit BMessenger(const BHandler* handler, const BLooper* looper = NULL,
                        status_t* result = NULL);

    // The target's looper still exists.
    bool IsValid() const;
    // Locks the target's looper; false when it is gone.
    bool LockTarget() const;
    // Queues a copy for the target: B_OK, B_BAD_PORT_ID once its looper is
    // gone or quitting, B_BAD_VALUE without a message.
    status_t SendMessage(uint32 what) const;
    status_t SendMessage(BMessage* message) const;

    bool operator==(const BMessenger& other) const;
    bool operator!=(const BMessenger& other) const { return !(*this == other); }

private:
    std::weak_ptr<kit::LooperCore> core_;
    // Compared, never followed: the looper drops messages for a handler it
    // no longer has.
    BHandler* handler_ = nullptr;
};

#endif
