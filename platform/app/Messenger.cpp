/*
 * Addresses a handler through a weak reference to its looper's core plus a plain handler pointer.
 * Each operation first tries to turn the weak reference into a strong one, which keeps the core
 * alive for that call, and reports failure if the core is gone. A messenger therefore never keeps
 * a looper's core alive between calls.
 */
#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include "LooperCore.h"

BMessenger::BMessenger() = default;

// The handler's own looper decides the target; a looper passed as well must be the same one. With
// only a looper, the looper itself becomes the handler. On error core_ stays empty, so the
// messenger is invalid.
BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* result) {
    status_t status = B_OK;
    if (handler != nullptr) {
        BLooper* owner = handler->Looper();
        if (owner == nullptr) {
            status = B_BAD_HANDLER;
        } else if (looper != nullptr && looper != owner) {
            status = B_MISMATCHED_VALUES;
        } else {
            looper = owner;
        }
    } else if (looper == nullptr) {
        status = B_BAD_VALUE;
    }
    if (status == B_OK) {
        core_ = looper->core_;
        handler_ = const_cast<BHandler*>(handler != nullptr ? handler : looper);
    }
    if (result != nullptr) *result = status;
}

// A core can outlive its looper, hence the Dead test. The answer may be out of date as soon as it
// is returned.
bool BMessenger::IsValid() const {
    const std::shared_ptr<kit::LooperCore> core = core_.lock();
    return core != nullptr && !core->Dead();
}

// After true the caller holds the looper's lock and must release it.
bool BMessenger::LockTarget() const {
    const std::shared_ptr<kit::LooperCore> core = core_.lock();
    return core != nullptr && core->Lock();
}

status_t BMessenger::SendMessage(uint32 what) const {
    BMessage message(what);
    return SendMessage(&message);
}

// Queues a copy, so the caller keeps ownership of its message and may reuse or destroy it on
// return.
status_t BMessenger::SendMessage(BMessage* message) const {
    if (message == nullptr) return B_BAD_VALUE;
    const std::shared_ptr<kit::LooperCore> core = core_.lock();
    if (core == nullptr) return B_BAD_PORT_ID;
    kit::LooperCore::Item item;
    item.message = *message;
    item.handler = handler_;
    // The looper closes its queue before it goes away.
    return core->Post(std::move(item)) == B_OK ? B_OK : B_BAD_PORT_ID;
}

// Compares which core is shared, not whether it still exists, so messengers to two different
// vanished loopers stay unequal.
bool BMessenger::operator==(const BMessenger& other) const {
    return !core_.owner_before(other.core_) && !other.core_.owner_before(core_) &&
           handler_ == other.handler_;
}
