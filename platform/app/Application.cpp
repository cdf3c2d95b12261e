#include <Application.h>
#include <Message.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "DisplayLink.h"
#include "LooperCore.h"
#include "LooperRegistry.h"
#include "SignalWatcher.h"
#include "WindowRoster.h"

BApplication* be_app = nullptr;

namespace {
// With nothing to do the loop sleeps until input, a posted message or a
// signal wakes the display: an idle program never wakes on its own.
constexpr int kWaitForWake = -1;
// How often a wait for a window's answer lets the display run.
constexpr auto kAnswerSlice = std::chrono::milliseconds(10);
constexpr int kDriverOpenFailed = 1;

// The one way out when the display cannot go on: window threads are still
// running, so no destructor runs after the message.
[[noreturn]] void EndProgram(const kit::ProgramExit& exit) {
    if (!exit.message.empty()) fprintf(stderr, "%s\n", exit.message.c_str());
    fflush(nullptr);
    _Exit(exit.status);
}

// Lets the display run once; false when there is none.
bool PumpDisplay(kit::DisplayLink* link) {
    if (link == nullptr) return false;
    std::optional<kit::ProgramExit> exit;
    const bool open = link->Pump(&exit);
    if (exit) EndProgram(*exit);
    return open;
}

void WakeDisplay() {
    if (kit::DisplayLink* link = kit::DisplayLink::Get()) link->Wake();
}

void CancelModalWaits() {
    if (kit::WindowRoster* roster = kit::WindowRoster::Get()) roster->CancelModalWaits();
}

std::vector<BLooper*> LiveWindows() {
    kit::WindowRoster* roster = kit::WindowRoster::Get();
    return roster != nullptr ? roster->Windows() : std::vector<BLooper*>();
}
}  // namespace

struct BApplication::Internals {
    std::string signature;
    kit::SignalWatcher signals;
    std::atomic<bool> quit{false};
    std::mutex run_mutex;
    std::condition_variable run_ended;
    bool running = false;  // Run() is on its way, on some thread
};

BApplication::BApplication(const char* signature)
    : BLooper("application"), internals_(std::make_unique<Internals>()) {
    internals_->signature = signature != nullptr ? signature : "";
    be_app = this;
    if (kit::WindowRoster* roster = kit::WindowRoster::Get()) roster->ResetModalWaits();
    Core().SetWaker(WakeDisplay);
    internals_->signals.Start([](int) {
        // No lock is held here: cancel the alerts, then let the loop shut down.
        CancelModalWaits();
        WakeDisplay();
    });
    std::string error;
    kit::DisplayLink* link = kit::DisplayLink::Get();
    if (link != nullptr && link->Open(&error) != B_OK) {
        internals_->signals.Stop();
        EndProgram({kDriverOpenFailed, error});
    }
}

BApplication::~BApplication() {
    {
        // Run() still going on another thread (a test that did not stop it):
        // end it before anything it uses goes away.
        std::unique_lock<std::mutex> lock(internals_->run_mutex);
        if (internals_->running && !Core().OnOwnThread()) {
            lock.unlock();
            Quit();
            lock.lock();
            internals_->run_ended.wait(lock, [this] { return !internals_->running; });
        }
    }
    Shutdown();
    if (kit::DisplayLink* link = kit::DisplayLink::Get()) link->Close();
    const int caught = internals_->signals.Caught();
    internals_->signals.Stop();
    if (be_app == this) be_app = nullptr;
    if (caught != 0) {
        // Exit the way the signal asked for, now that every thread is gone.
        signal(caught, SIG_DFL);
        raise(caught);
    }
}

thread_id BApplication::Run() {
    kit::LooperCore& core = Core();
    // Queued first, so whoever sees the loop running sees it busy too.
    PostMessage(B_READY_TO_RUN);
    {
        std::lock_guard<std::mutex> lock(internals_->run_mutex);
        internals_->running = true;
    }
    core.AdoptCallingThread();
    kit::SetCurrentLooper(this);
    RunLoop();
    Shutdown();
    core.FinishRunning();
    kit::SetCurrentLooper(nullptr);
    const thread_id thread = core.Thread();
    std::lock_guard<std::mutex> lock(internals_->run_mutex);
    internals_->running = false;
    internals_->run_ended.notify_all();
    return thread;
}

void BApplication::RunLoop() {
    kit::LooperCore& core = Core();
    kit::DisplayLink* link = kit::DisplayLink::Get();
    kit::LooperCore::Item item;
    while (!internals_->quit && internals_->signals.Caught() == 0) {
        while (!internals_->quit && internals_->signals.Caught() == 0 && core.TryNext(&item)) {
            core.Lock();
            if (core.Dispatch(item)) internals_->quit = true;
            core.Unlock();
            item = kit::LooperCore::Item();
            core.Done();
        }
        if (internals_->quit || internals_->signals.Caught() != 0) break;
        // Without a display nothing would wake the loop: it ends.
        if (!PumpDisplay(link)) break;
        link->Wait(kWaitForWake);
    }
}

void BApplication::Shutdown() {
    // Threads waiting in an alert give up, then every looper ends.
    CancelModalWaits();
    for (BLooper* window : LiveWindows()) {
        std::shared_ptr<kit::LooperCore> core = kit::LooperRegistry::Get().Find(window);
        if (core == nullptr) continue;
        // Locked through its core: a window deleted meanwhile fails the lock.
        if (!core->Running() && !core->Finished() && core->Lock()) window->Quit();
    }
    for (const auto& core : kit::LooperRegistry::Get().All()) {
        if (core.get() == &Core() || !core->Running()) continue;
        kit::LooperCore::Item item;
        item.kind = kit::LooperCore::Kind::ForceQuit;
        core->Post(std::move(item), true);
    }
    kit::LooperRegistry::Get().JoinAll();
    Core().CloseQueue();
}

void BApplication::Quit() {
    Core().quit_after_dispatch = true;
    internals_->quit = true;
    WakeDisplay();
}

bool BApplication::QuitRequested() { return AskWindowsToQuit(); }

bool BApplication::AskWindowsToQuit() {
    kit::DisplayLink* link = kit::DisplayLink::Get();
    for (BLooper* window : LiveWindows()) {
        std::shared_ptr<kit::LooperCore> core = kit::LooperRegistry::Get().Find(window);
        if (core == nullptr) continue;
        if (!core->Running()) {
            if (core->Finished() || !core->Lock()) continue;
            if (!window->QuitRequested()) {
                window->Unlock();
                return false;
            }
            window->Quit();
            continue;
        }
        auto answer = std::make_shared<kit::QuitAnswer>();
        kit::LooperCore::Item item;
        item.kind = kit::LooperCore::Kind::AskQuit;
        item.answer = answer;
        // A window that no longer takes messages is closing already.
        if (core->Post(std::move(item)) != B_OK) continue;
        std::unique_lock<std::mutex> lock(answer->mutex);
        while (!answer->answered) {
            if (core->Finished()) break;
            if (internals_->signals.Caught() != 0) return false;
            lock.unlock();
            // The window may be showing an alert that needs the display.
            PumpDisplay(link);
            lock.lock();
            answer->changed.wait_for(lock, kAnswerSlice);
        }
        if (answer->answered && !answer->agreed) return false;
    }
    return true;
}

void BApplication::ReadyToRun() {}

void BApplication::ArgvReceived(int32 /*argc*/, char** /*argv*/) {}

void BApplication::RefsReceived(BMessage* /*message*/) {}

void BApplication::MessageReceived(BMessage* message) { BLooper::MessageReceived(message); }

void BApplication::DispatchMessage(BMessage* message, BHandler* handler) {
    if (handler != this) {
        BLooper::DispatchMessage(message, handler);
        return;
    }
    switch (message->what) {
        case B_READY_TO_RUN:
            ReadyToRun();
            break;
        case B_REFS_RECEIVED:
            RefsReceived(message);
            break;
        case B_ARGV_RECEIVED: {
            std::vector<std::string> args;
            const char* arg = nullptr;
            for (int32 i = 0; message->FindString("argv", i, &arg) == B_OK; ++i)
                args.emplace_back(arg);
            std::vector<char*> argv;
            for (std::string& text : args) argv.push_back(text.data());
            argv.push_back(nullptr);
            ArgvReceived(static_cast<int32>(args.size()), argv.data());
            break;
        }
        default:
            BLooper::DispatchMessage(message, handler);
            break;
    }
}

int32 BApplication::CountWindows() const { return static_cast<int32>(LiveWindows().size()); }

BWindow* BApplication::WindowAt(int32 index) const {
    kit::WindowRoster* roster = kit::WindowRoster::Get();
    return roster != nullptr ? roster->WindowAt(index) : nullptr;
}

const char* BApplication::Signature() const { return internals_->signature.c_str(); }
