#ifndef _INVOKER_H
#define _INVOKER_H

// Something that sends a message to a target when invoked (a control).

#include <SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;

class BInvoker {
public:
    // Takes ownership of `message`.
    explicit BInvoker(BMessage* message = NULL, const BHandler* handler = NULL,
                      const BLooper* looper = NULL);
    virtual ~BInvoker();

    BInvoker(const BInvoker&) = delete;
    BInvoker& operator=(const BInvoker&) = delete;

    // Replaces (and deletes) the current message; takes ownership.
    virtual status_t SetMessage(BMessage* message);
    BMessage* Message() const;
    uint32 Command() const;  // the message's what, 0 without one

    // With a handler, messages go to the handler's looper; with only a
    // looper, to that looper. B_BAD_VALUE if the handler belongs to
    // another looper than the one given.
    virtual status_t SetTarget(const BHandler* handler, const BLooper* looper = NULL);
    BHandler* Target(BLooper** looper = NULL) const;
    bool IsTargetLocal() const;

    // Posts a copy of `message` (NULL: of Message()) to the target, with
    // "when" (int64, microseconds) added. B_BAD_VALUE without a message,
    // B_BAD_HANDLER without a reachable target.
    virtual status_t Invoke(BMessage* message = NULL);

protected:
    // Where an invoker without a target sends (a control: its window).
    virtual BLooper* DefaultTargetLooper() const;

private:
    BMessage* message_ = nullptr;
    BHandler* handler_ = nullptr;
    BLooper* looper_ = nullptr;
};

#endif
