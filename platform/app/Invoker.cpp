/*
 * Sends a copy of a message to a handler or a looper. Invoke takes the message it is given, or
 * else the one the invoker owns, adds the time and posts it to the looper the handler belongs to
 * at that moment, or to the stored looper when no handler is set.
 */
#include <Invoker.h>
#include <Looper.h>
#include <Message.h>

#include <chrono>

BInvoker::BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper)
    : message_(message) {
    SetTarget(handler, looper);
}

BInvoker::~BInvoker() { delete message_; }

status_t BInvoker::SetMessage(BMessage* message) {
    // Without this check the message would be deleted and then kept.
    if (message == message_) return B_OK;
    delete message_;
    message_ = message;
    return B_OK;
}

BMessage* BInvoker::Message() const { return message_; }

uint32 BInvoker::Command() const { return message_ != nullptr ? message_->what : 0; }

status_t BInvoker::SetTarget(const BHandler* handler, const BLooper* looper) {
    // On a mismatch the target stays as it was; the constructor ignores this result.
    if (handler != nullptr && looper != nullptr && handler->Looper() != looper) {
        return B_MISMATCHED_VALUES;
    }
    handler_ = const_cast<BHandler*>(handler);
    looper_ = const_cast<BLooper*>(looper);
    return B_OK;
}

BHandler* BInvoker::Target(BLooper** looper) const {
    if (looper != nullptr) {
        *looper = handler_ != nullptr ? handler_->Looper() : looper_;
    }
    return handler_ != nullptr ? handler_ : looper_;
}

bool BInvoker::IsTargetLocal() const { return true; }

BLooper* BInvoker::DefaultTargetLooper() const { return nullptr; }

status_t BInvoker::Invoke(BMessage* message) {
    BMessage* source = message != nullptr ? message : message_;
    if (source == nullptr) return B_BAD_VALUE;
    // The time goes into a copy, so the owned message does not gain another "when" value with each
    // call.
    BMessage copy(*source);
    using namespace std::chrono;
    copy.AddInt64("when",
                  duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
    if (handler_ != nullptr) {
        BLooper* looper = handler_->Looper();
        // A handler that has left its looper has no queue to post to.
        if (looper == nullptr) return B_BAD_HANDLER;
        return looper->PostMessage(&copy, handler_);
    }
    BLooper* looper = looper_ != nullptr ? looper_ : DefaultTargetLooper();
    if (looper == nullptr) return B_BAD_HANDLER;
    return looper->PostMessage(&copy);
}
