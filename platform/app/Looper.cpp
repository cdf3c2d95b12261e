/*
 * Runs a message loop on a thread of its own and routes what is posted to the looper's handlers.
 * PostMessage copies a message into the queue of the LooperCore; the thread started by Run takes
 * items out, dispatches them under the looper's lock and deletes the looper when the loop ends. A
 * looper that is run here or ended by Quit must therefore come from new. The core is held by
 * shared pointers and can outlive its looper, which lets another thread wait for the end.
 */
#include <AppDefs.h>
#include <Looper.h>
#include <Message.h>

#include "LooperCore.h"
#include "LooperRegistry.h"

BLooper::BLooper(const char* name)
    : BHandler(name), core_(std::make_shared<kit::LooperCore>(this)) {
    looper_ = this;
    // The looper is its own first handler, so messages posted without a handler pass the check in
    // LooperCore::Dispatch.
    handlers_.push_back(this);
    kit::LooperRegistry::Get().Add(this, core_);
}

BLooper::~BLooper() {
    // Closing first makes posts fail while the handlers are detached. The handlers are not owned
    // and are not deleted.
    core_->CloseQueue();
    for (BHandler* handler : handlers_) {
        if (handler != this) handler->looper_ = nullptr;
    }
    handlers_.clear();
    looper_ = nullptr;
    core_->MarkDead();
    // Last: once a looper is no longer listed, nothing of it is touched again.
    kit::LooperRegistry::Get().Remove(this);
}

kit::LooperCore& BLooper::Core() const { return *core_; }

thread_id BLooper::Run() {
    if (core_->Running() || core_->Finished()) return B_ALREADY_RUNNING;
    // The thread's own reference keeps the core alive past the delete below.
    std::shared_ptr<kit::LooperCore> core = core_;
    core->Start([this, core] {
        kit::SetCurrentLooper(this);
        core->Lock();
        LoopStarted();
        // LoopStarted may already have called Quit; waiting for a first message would then never
        // end.
        const bool quit_at_start = core->quit_after_dispatch;
        core->Unlock();
        if (!quit_at_start) {
            kit::LooperCore::Item item;
            while (true) {
                core->Next(&item);
                core->Lock();
                // Leaves with the lock still held. The Lock after the loop then only nests, and
                // MarkDead clears the depth whatever it is.
                if (core->Dispatch(item)) break;
                AfterDispatch();
                item = kit::LooperCore::Item();
                core->Unlock();
                core->Done();
            }
        }
        // The lock is held: nobody touches the looper while it goes away.
        core->Lock();
        // Closed before the delete, so posts already fail while the destructors run.
        core->CloseQueue();
        kit::SetCurrentLooper(nullptr);
        delete this;
        core->Done();
        // Reported only after the delete, so a thread back from Join knows that the looper is
        // gone.
        core->FinishRunning();
    });
    kit::LooperRegistry::Get().Started(core);
    return core->Thread();
}

// On the looper's own running thread this only marks the end. From another thread it is to be
// called with the lock held, as HandOff does nothing otherwise, and it returns after the looper
// has been deleted.
void BLooper::Quit() {
    if (core_->OnOwnThread() && core_->Running()) {
        // Ends after the current message; nothing more is accepted.
        core_->quit_after_dispatch = true;
        core_->CloseQueue();
        return;
    }
    if (!core_->Running()) {
        // Never ran: nothing else can reach it.
        delete this;
        return;
    }
    std::shared_ptr<kit::LooperCore> core = core_;
    kit::LooperCore::Item item;
    item.kind = kit::LooperCore::Kind::ForceQuit;
    // Goes to the front, ahead of waiting messages, which CloseQueue then drops.
    core->Post(std::move(item), true);
    // The looper's thread gets the lock before anyone else waiting for it.
    core->HandOff(core->Thread());
    core->ReleaseAll();
    core->Join();
}

bool BLooper::QuitRequested() { return true; }

status_t BLooper::PostMessage(uint32 what) {
    BMessage message(what);
    return PostMessage(&message);
}

status_t BLooper::PostMessage(BMessage* message, BHandler* handler, BHandler* /*replyTo*/) {
    if (message == nullptr) return B_BAD_VALUE;
    if (handler == nullptr) handler = this;
    // Checked again at dispatch, since the handler may leave between the post and its turn.
    if (handler->Looper() != this) return B_BAD_HANDLER;
    kit::LooperCore::Item item;
    item.message = *message;
    item.handler = handler;
    return core_->Post(std::move(item));
}

void BLooper::DispatchMessage(BMessage* message, BHandler* handler) {
    // A quit request for another handler is an ordinary message.
    if (message->what == B_QUIT_REQUESTED && handler == this) {
        if (QuitRequested()) Quit();
        return;
    }
    handler->MessageReceived(message);
}

void BLooper::MessageReceived(BMessage* message) { BHandler::MessageReceived(message); }

BMessage* BLooper::CurrentMessage() const {
    // The message belongs to the item being dispatched, so the pointer is good only until that
    // dispatch ends.
    return core_->OnOwnThread() ? core_->current_message : nullptr;
}

bool BLooper::Lock() {
    // Looked up by address, so a looper that is gone is never touched.
    std::shared_ptr<kit::LooperCore> core = kit::LooperRegistry::Get().Find(this);
    return core != nullptr && core->Lock();
}

void BLooper::Unlock() { core_->Unlock(); }

bool BLooper::IsLocked() const { return core_->IsLockedByCaller(); }

thread_id BLooper::LockingThread() const { return core_->LockingThread(); }

int32 BLooper::CountLocks() const { return core_->CountLocks(); }

void BLooper::AddHandler(BHandler* handler) {
    if (handler == nullptr || handler->looper_ == this) return;
    // A handler is in one looper at a time.
    if (handler->looper_ != nullptr) handler->looper_->RemoveHandler(handler);
    handler->looper_ = this;
    handlers_.push_back(handler);
}

bool BLooper::RemoveHandler(BHandler* handler) {
    if (handler == nullptr || handler == this) return false;
    auto found = std::find(handlers_.begin(), handlers_.end(), handler);
    if (found == handlers_.end()) return false;
    handlers_.erase(found);
    handler->looper_ = nullptr;
    return true;
}

int32 BLooper::CountHandlers() const { return static_cast<int32>(handlers_.size()); }

BHandler* BLooper::HandlerAt(int32 index) const {
    if (index < 0 || static_cast<size_t>(index) >= handlers_.size()) return nullptr;
    return handlers_[index];
}

thread_id BLooper::Thread() const { return core_->Thread(); }

BLooper* BLooper::LooperForThread(thread_id thread) {
    for (const auto& core : kit::LooperRegistry::Get().All()) {
        // The id stays set after the loop ends and the system may give it to a new thread, so
        // Running is checked too.
        if (core->Thread() == thread && core->Running()) return core->Owner();
    }
    return nullptr;
}

// Runs under the lock after a dispatch that does not end the loop.
void BLooper::AfterDispatch() {}

// Runs once under the lock, before the first message.
void BLooper::LoopStarted() {}
