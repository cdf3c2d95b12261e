#include <Application.h>
#include <Window.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "HeadlessDriver.h"
#include "HeadlessTest.h"
#include "LooperCore.h"
#include "LooperRegistry.h"
#include "Png.h"
#include "WindowInternals.h"
#include "WindowList.h"

namespace kit::testing {

namespace {

server::DisplayServer& Server() { return server::DisplayServer::Get(); }

}  // namespace

HeadlessSession::HeadlessSession() {
    server::DisplayServer::InstallDriver(std::make_unique<server::HeadlessDriver>());
}

HeadlessSession::~HeadlessSession() {
    // Joinable means StartRun() was called and no JoinRun() has succeeded since. The join is
    // needed even when Run() has already returned, because destroying a joinable std::thread
    // terminates the process.
    if (run_thread_.joinable()) {
        if (!run_returned_) Stop();
        run_thread_.join();
    }
}

void HeadlessSession::StartRun(BApplication* app) {
    app_ = app;
    // Cleared before the thread exists, so a Run() that returns at once cannot have its true
    // overwritten. The loop at the end of this method also relies on the flag to stop when Run()
    // finishes before it was seen running.
    run_returned_ = false;
    run_thread_ = std::thread([this, app] {
        app->Run();
        // The flag is atomic but still set under the mutex. Otherwise it could change between
        // JoinRun()'s test and its going to sleep, and the notification would be lost.
        std::lock_guard<std::mutex> lock(run_mutex_);
        run_returned_ = true;
        run_done_.notify_all();
    });
    // Until Run() has adopted its thread the application counts as not running,
    // and WaitIdle would not wait for it.
    std::shared_ptr<LooperCore> core = LooperRegistry::Get().Find(app);
    while (core && !core->Running() && !run_returned_) std::this_thread::yield();
}

bool HeadlessSession::WaitIdle(int timeout_ms) {
    return LooperRegistry::Get().WaitIdle(timeout_ms);
}

std::vector<BWindow*> HeadlessSession::Windows() const { return WindowList::Get().Snapshot(); }

BWindow* HeadlessSession::ModalWindow() const {
    const server::WindowId modal = Server().ModalWindow();
    if (modal == server::kNoWindow) return nullptr;
    // The server knows the modal window only by id, so the listed windows are searched for the
    // matching object. A modal window that is no longer listed gives null as well.
    for (BWindow* window : Windows()) {
        if (IdOf(window) == modal) return window;
    }
    return nullptr;
}

server::WindowId HeadlessSession::IdOf(const BWindow* window) {
    // Only windows still listed are asked: a closed one's memory is gone.
    if (window == nullptr || !WindowList::Get().Contains(window)) return server::kNoWindow;
    return WindowAccess::Id(window);
}

bool HeadlessSession::Click(BWindow* window, BPoint where) {
    const server::WindowId id = IdOf(window);
    // The release is sent only if the press was delivered, so true means that both arrived.
    return Server().MouseDown(id, where.x, where.y) && Server().MouseUp(id, where.x, where.y);
}

bool HeadlessSession::MouseDown(BWindow* window, BPoint where, uint32 buttons, uint32 modifiers) {
    return Server().MouseDown(IdOf(window), where.x, where.y, buttons, modifiers);
}

bool HeadlessSession::MouseUp(BWindow* window, BPoint where, uint32 modifiers) {
    return Server().MouseUp(IdOf(window), where.x, where.y, modifiers);
}

bool HeadlessSession::MouseMoved(BWindow* window, BPoint where, uint32 buttons) {
    return Server().MouseMoved(IdOf(window), where.x, where.y, buttons);
}

bool HeadlessSession::KeyDown(BWindow* window, uint32 key, uint32 modifiers) {
    return Server().KeyDown(IdOf(window), key, modifiers);
}

bool HeadlessSession::KeyUp(BWindow* window, uint32 key, uint32 modifiers) {
    return Server().KeyUp(IdOf(window), key, modifiers);
}

bool HeadlessSession::Close(BWindow* window) { return Server().CloseRequested(IdOf(window)); }

bool HeadlessSession::Drop(BWindow* window, const std::vector<std::string>& paths) {
    return Server().FilesDropped(IdOf(window), paths);
}

render::ImagePtr HeadlessSession::Render(BWindow* window) const {
    return server::HeadlessDriver::RenderWindow(Server(), IdOf(window));
}

status_t HeadlessSession::SavePng(BWindow* window, const std::string& path,
                                  std::string* error) const {
    render::ImagePtr surface = Render(window);
    if (!surface) {
        if (error != nullptr) *error = "the window has no frame to save to " + path;
        return B_NO_INIT;
    }
    return render::SavePng(surface.get(), path, error);
}

void HeadlessSession::Stop() {
    if (BApplication* app = be_app) app->PostMessage(B_QUIT_REQUESTED);
}

bool HeadlessSession::JoinRun(int timeout_ms) {
    // Without a thread to join, the flag tells the two cases apart: false if no run was started,
    // true if an earlier call already joined it.
    if (!run_thread_.joinable()) return run_returned_;
    {
        std::unique_lock<std::mutex> lock(run_mutex_);
        // The predicate is tested before sleeping, so a run that has already ended costs no wait,
        // and a spurious wakeup does not count as the end.
        if (!run_done_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                [this] { return run_returned_.load(); })) {
            return false;
        }
    }
    run_thread_.join();
    return true;
}

bool HeadlessSession::RunReturned() const { return run_returned_; }

}  // namespace kit::testing
