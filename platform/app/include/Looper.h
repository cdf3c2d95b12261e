#ifndef _LOOPER_H
#define _LOOPER_H

// A looper runs its own thread with a FIFO message queue and hands each
// message to its target handler there. Lock() is recursive for the thread
// that holds it and blocks every other thread.

#include <Handler.h>
#include <SupportDefs.h>

#include <memory>
#include <vector>

class BMessage;

namespace kit {
class LooperCore;
}

class BLooper : public BHandler {
public:
    explicit BLooper(const char* name = NULL);
    ~BLooper() override;

    // Starts the looper's thread. Returns its id, or B_ALREADY_RUNNING.
    virtual thread_id Run();
    // Ends the looper and deletes it. From the looper's own thread this
    // happens once the current message is done; from another thread the
    // caller must hold the lock, and Quit() returns after the thread ended.
    virtual void Quit();
    // Default: true.
    virtual bool QuitRequested();

    // Queue a copy of the message (or a new one of `what`) for `handler`
    // (NULL: the looper itself). B_BAD_HANDLER if the handler belongs to
    // another looper; B_BAD_VALUE once the looper is quitting.
    status_t PostMessage(uint32 what);
    status_t PostMessage(BMessage* message, BHandler* handler = NULL, BHandler* replyTo = NULL);

    // B_QUIT_REQUESTED for the looper itself: QuitRequested(), then Quit() if
    // it agreed. Anything else goes to handler->MessageReceived().
    virtual void DispatchMessage(BMessage* message, BHandler* handler);
    void MessageReceived(BMessage* message) override;
    // The message being dispatched, on the looper's thread; NULL otherwise.
    BMessage* CurrentMessage() const;

    // Blocks until the caller holds the lock; false when the looper is
    // deleted meanwhile. The looper must exist when this is called: where it
    // may already be gone, lock it through a BMessenger (LockTarget()).
    bool Lock();
    void Unlock();
    bool IsLocked() const;  // by the calling thread
    thread_id LockingThread() const;
    int32 CountLocks() const;

    void AddHandler(BHandler* handler);
    bool RemoveHandler(BHandler* handler);
    int32 CountHandlers() const;
    BHandler* HandlerAt(int32 index) const;

    thread_id Thread() const;  // -1 before Run()

    // The looper whose thread the caller runs on, or NULL.
    static BLooper* LooperForThread(thread_id thread);

protected:
    friend class kit::LooperCore;
    // Called on the looper's thread after each dispatched message, still
    // under the lock (windows redraw here).
    virtual void AfterDispatch();
    // Called on the looper's thread when its loop starts, under the lock.
    virtual void LoopStarted();

    kit::LooperCore& Core() const;

private:
    friend class BApplication;
    friend class BMessenger;
    std::shared_ptr<kit::LooperCore> core_;
    std::vector<BHandler*> handlers_;
};

#endif
