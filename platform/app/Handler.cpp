#include <Handler.h>
#include <Looper.h>

BHandler::BHandler(const char* name) { SetName(name); }

BHandler::~BHandler() {
    // A handler deleted while still in a looper leaves it, so queued messages
    // for it are dropped rather than delivered to freed memory.
    if (looper_ != nullptr && looper_ != this) looper_->RemoveHandler(this);
}

void BHandler::MessageReceived(BMessage* /*message*/) {}

BLooper* BHandler::Looper() const { return looper_; }

void BHandler::SetName(const char* name) {
    has_name_ = name != nullptr;
    name_ = name != nullptr ? name : "";
}

const char* BHandler::Name() const { return has_name_ ? name_.c_str() : nullptr; }
