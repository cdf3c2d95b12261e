#include "DisplayServer.h"

#include <AppDefs.h>
#include <Application.h>
#include <Entry.h>
#include <Looper.h>
#include <Message.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "DisplayLink.h"
#include "DriverRegistry.h"
#include "LooperCore.h"
#include "LooperRegistry.h"
#include "Translate.h"

namespace kit::server {

namespace {

// A row of the window table, read and changed under the table's mutex. Drivers get copies of the
// state alone; the looper pointer is not owned and is used for posting until RemoveWindow erases
// the row.
struct Entry {
    WindowState state;
    BLooper* looper = nullptr;
    bool press_dropped = false;  // its release is dropped too
};

// Input waiting for a window beyond this is dropped, so a storm of clicks
// cannot queue without bound behind a busy window.
constexpr size_t kMaxQueuedInput = 256;

constexpr uint32_t kNotClosable = 0x20;  // B_NOT_CLOSABLE

int64_t NowMicroseconds() {
    using namespace std::chrono;
    // A steady clock keeps the "when" times in order even if the wall clock is set back; they are
    // not times of day.
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// B_KEY_DOWN or B_KEY_UP, with the fields the platform gives them.
BMessage KeyMessage(uint32 what, uint32_t key, uint32_t modifiers) {
    BMessage message(what);
    message.AddInt64("when", NowMicroseconds());
    message.AddInt32("modifiers", static_cast<int32>(modifiers));
    message.AddInt32("key", static_cast<int32>(key));
    message.AddInt32("raw_char", static_cast<int32>(key));
    message.AddInt8("byte", static_cast<int8>(key));
    // The second byte ends the string for AddString: key 97 gives byte 97 and bytes "a".
    const char bytes[2] = {static_cast<char>(key), '\0'};
    message.AddString("bytes", bytes);
    return message;
}

// Names the driver to open instead of the automatic choice.
constexpr const char* kDriverVariable = "KIT_DRIVER";

// Sizes before any driver is open.
class NoMetrics final : public TextMetrics {
public:
    float StringWidth(const render::FontStyle&, std::string_view) override { return 0; }
    FontHeight Height(const render::FontStyle&) override { return {}; }
    FontHeight InkHeight(const render::FontStyle&, std::string_view) override { return {}; }
};

TextMetrics* NoSizes() {
    // Allocated once and never deleted, so the pointer held in Impl::metrics stays valid however
    // late a thread measures text.
    static NoMetrics* metrics = new NoMetrics();  // read by window threads during exit
    return metrics;
}

// The application kit reaches the server through its DisplayLink.
class ServerLink final : public DisplayLink {
public:
    status_t Open(std::string* error) override { return DisplayServer::Get().OpenDriver(error); }
    void Close() override { DisplayServer::Get().CloseDriver(); }
    bool Pump(std::optional<ProgramExit>* exit) override {
        DisplayServer& server = DisplayServer::Get();
        Driver* driver = server.ActiveDriver();
        if (driver == nullptr) return false;
        *exit = driver->Pump(server);
        return true;
    }
    void Wait(int timeout_ms) override {
        if (Driver* driver = DisplayServer::Get().ActiveDriver()) driver->Wait(timeout_ms);
    }
    void Wake() override { DisplayServer::Get().Wake(); }
};

ServerLink server_link;
// The comma expression installs the link while this file's globals are initialised, so no explicit
// setup call is needed. It must stay below server_link, as globals in one file are constructed in
// order.
[[maybe_unused]] const bool kLinked = (DisplayLink::Install(&server_link), true);

// Opens the driver named by KIT_DRIVER, or the first automatic one that
// opens, into *opened; not B_OK with the one-line error otherwise.
status_t OpenFromTable(DisplayServer& server, std::unique_ptr<Driver>* opened, std::string* error) {
    if (const char* name = std::getenv(kDriverVariable); name != nullptr && *name != '\0') {
        std::optional<DriverEntry> entry = DriverRegistry::Find(name);
        if (!entry) {
            *error = pentova::format(
                pentova::tr("%s=%s names no display driver of this program; use one of: %s"),
                kDriverVariable, name, DriverRegistry::Names().c_str());
            return B_NAME_NOT_FOUND;
        }
        std::unique_ptr<Driver> driver = entry->create();
        if (const status_t status = driver->Open(server, error); status != B_OK) return status;
        *opened = std::move(driver);
        return B_OK;
    }
    std::string first_error;
    for (const DriverEntry& entry : DriverRegistry::Entries()) {
        if (!entry.automatic) continue;
        std::unique_ptr<Driver> driver = entry.create();
        std::string message;
        if (driver->Open(server, &message) == B_OK) {
            *opened = std::move(driver);
            return B_OK;
        }
        if (first_error.empty()) first_error = message;
    }
    *error = first_error.empty() ? pentova::tr("no display driver is built into this program")
                                 : first_error;
    return B_ERROR;
}

}  // namespace

struct DisplayServer::Impl {
    mutable std::mutex mutex;  // the window table
    std::vector<Entry> windows;
    WindowId next_id = 1;

    // Driver changes and Wake() from other threads.
    mutable std::mutex driver_mutex;
    std::unique_ptr<Driver> installed;
    std::unique_ptr<Driver> active;
    // The metrics of the driver opened last; they outlive it.
    std::atomic<TextMetrics*> metrics{NoSizes()};
    std::atomic<int> scale_hundredths{render::DeviceScale::kUnit};

    // The caller must hold the table's mutex for as long as it uses the result: adding or erasing
    // a window can move the entries.
    Entry* Find(WindowId id) {
        for (Entry& entry : windows) {
            if (entry.state.id == id) return &entry;
        }
        return nullptr;
    }
    const Entry* Find(WindowId id) const { return const_cast<Impl*>(this)->Find(id); }

    WindowId Modal() const {
        // The newest shown modal window is the one on top.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            if (it->state.shown && it->state.info.modal) return it->state.id;
        }
        return kNoWindow;
    }

    // The looper input for `id` goes to, or null when it is dropped.
    BLooper* InputTarget(WindowId id) const {
        // With windows 1 and 2 shown and 2 modal, input for 1 gives null and input for 2 gives its
        // looper. A hidden modal window blocks nothing.
        const Entry* entry = Find(id);
        if (entry == nullptr || !entry->state.shown || entry->looper == nullptr) return nullptr;
        const WindowId modal = Modal();
        if (modal != kNoWindow && modal != id) return nullptr;
        return entry->looper;
    }

    // Posts input to the window's looper, unless it is dropped. The table's
    // lock is held across the post so the window cannot leave in between.
    bool PostInput(WindowId id, BMessage& message) {
        std::lock_guard<std::mutex> lock(mutex);
        BLooper* looper = InputTarget(id);
        // The order matters: a non-null looper proves that the entry exists, so Find can be
        // dereferenced. It also means that input refused by the modal rule leaves press_dropped as
        // it was.
        if (looper == nullptr || Backlogged(*Find(id), *looper, message.what)) return false;
        return looper->PostMessage(&message) == B_OK;
    }

    // Whether input has piled up for the window: presses, moves and keys are
    // dropped then, and a release only when its press was. Close requests
    // always go through.
    static bool Backlogged(Entry& entry, const BLooper& looper, uint32 what) {
        if (what == B_QUIT_REQUESTED) return false;
        // Decided by the flag and not by the queue. If a press met 256 waiting messages, its
        // release is dropped even when the queue has drained since; if the press got in, the
        // release follows it into a full queue, so the window does not see a button held down for
        // good.
        if (what == B_MOUSE_UP) {
            const bool dropped = entry.press_dropped;
            entry.press_dropped = false;
            return dropped;
        }
        // The shared pointer keeps the core alive while its queue is measured. A looper that is
        // not in the registry counts as not full.
        std::shared_ptr<LooperCore> core = LooperRegistry::Get().Find(&looper);
        const bool full = core != nullptr && core->QueueLength() >= kMaxQueuedInput;
        if (what == B_MOUSE_DOWN) entry.press_dropped = full;
        return full;
    }
};

DisplayServer::DisplayServer() : impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is a complete type, as the unique_ptr needs that to delete it.
DisplayServer::~DisplayServer() = default;

DisplayServer& DisplayServer::Get() {
    // Never destroyed: window threads may still report during exit.
    static DisplayServer* server = new DisplayServer();
    return *server;
}

void DisplayServer::InstallDriver(std::unique_ptr<Driver> driver) {
    Impl& impl = *Get().impl_;
    std::lock_guard<std::mutex> lock(impl.driver_mutex);
    // Replaces a driver installed earlier and not yet opened.
    impl.installed = std::move(driver);
}

status_t DisplayServer::OpenDriver(std::string* error) {
    std::unique_ptr<Driver> driver;
    {
        std::lock_guard<std::mutex> lock(impl_->driver_mutex);
        driver = std::move(impl_->installed);
    }
    std::string message;
    SetScale(1);  // until the driver reads the desktop's
    if (driver) {
        if (driver->Open(*this, &message) != B_OK) driver.reset();
    } else {
        OpenFromTable(*this, &driver, &message);
    }
    if (!driver) {
        if (error != nullptr) *error = message;
        return B_ERROR;
    }
    impl_->metrics.store(&driver->Metrics());
    std::lock_guard<std::mutex> lock(impl_->driver_mutex);
    impl_->active = std::move(driver);
    return B_OK;
}

// Closes in steps so that no lock is held while the driver shuts down. The driver stays active
// during Close, then it is taken out under the lock, and it is destroyed at the end of the
// function, after the table has been cleared and unlocked.
void DisplayServer::CloseDriver() {
    Driver* driver = nullptr;
    {
        std::lock_guard<std::mutex> lock(impl_->driver_mutex);
        driver = impl_->active.get();
    }
    if (driver != nullptr) driver->Close(*this);
    std::unique_ptr<Driver> closed;
    {
        std::lock_guard<std::mutex> lock(impl_->driver_mutex);
        closed = std::move(impl_->active);
    }
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Runs even when no driver was open. Later calls with an old id find nothing, and next_id is
    // not reset, so new windows do not take over the old numbers.
    impl_->windows.clear();
}

render::DeviceScale DisplayServer::Scale() const {
    return render::DeviceScale::FromHundredths(impl_->scale_hundredths.load());
}

void DisplayServer::SetScale(render::DeviceScale scale) {
    impl_->scale_hundredths.store(scale.Hundredths());
}

Driver* DisplayServer::ActiveDriver() const {
    std::lock_guard<std::mutex> lock(impl_->driver_mutex);
    // The lock covers reading the pointer, not its later use; the driver is valid until
    // CloseDriver drops it.
    return impl_->active.get();
}

void DisplayServer::Wake() {
    std::lock_guard<std::mutex> lock(impl_->driver_mutex);
    // Called under the lock so that CloseDriver cannot destroy the driver in the middle of the
    // call.
    if (impl_->active) impl_->active->Wake();
}

TextMetrics& DisplayServer::Text() const { return *impl_->metrics.load(); }

WindowId DisplayServer::AddWindow(const WindowInfo& info, BLooper* looper) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    Entry entry;
    // Ids start at 1, which leaves 0 free for kNoWindow. The window starts hidden and without a
    // frame, so there is no need to wake the driver yet.
    entry.state.id = impl_->next_id++;
    entry.state.info = info;
    entry.looper = looper;
    impl_->windows.push_back(std::move(entry));
    return impl_->windows.back().state.id;
}

void DisplayServer::UpdateWindow(WindowId id, const WindowInfo& info) {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        Entry* entry = impl_->Find(id);
        if (entry == nullptr) return;
        entry->state.info = info;
        // Raised here too, so a driver that compares generations notices a new title or frame
        // rectangle without a new draw list. The inner block ends before Wake so that the two
        // mutexes are not held together.
        ++entry->state.generation;
    }
    Wake();
}

void DisplayServer::ShowWindow(WindowId id, bool shown) {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        Entry* entry = impl_->Find(id);
        // Repeating the current state is a no-op and does not wake the main loop.
        if (entry == nullptr || entry->state.shown == shown) return;
        entry->state.shown = shown;
    }
    Wake();
}

// Stores the latest frame in three steps: look whether it is the window's first, let the driver
// prepare for it, then publish it. The table is unlocked during the preparation.
void DisplayServer::SubmitFrame(WindowId id, render::DrawList frame) {
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        const Entry* entry = impl_->Find(id);
        first = entry != nullptr && !entry->state.frame;
    }
    if (first) {
        std::lock_guard<std::mutex> lock(impl_->driver_mutex);
        if (impl_->active) impl_->active->PrepareFirstFrame(frame);
    }
    // Published as shared and const: copies of the window state share one draw list, and a driver
    // still drawing the old one keeps it alive after it is replaced.
    auto shared = std::make_shared<const render::DrawList>(std::move(frame));
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        Entry* entry = impl_->Find(id);
        // Looked up again because the window may have been removed while the table was unlocked;
        // the frame is then discarded.
        if (entry == nullptr) return;
        entry->state.frame = std::move(shared);
        ++entry->state.generation;
    }
    Wake();
}

void DisplayServer::RemoveWindow(WindowId id) {
    {
        // Posting holds this same lock, so once it is taken here no post to the window's looper is
        // under way, and later ones no longer find the entry.
        std::lock_guard<std::mutex> lock(impl_->mutex);
        auto& windows = impl_->windows;
        windows.erase(std::remove_if(windows.begin(), windows.end(),
                                     [id](const Entry& entry) { return entry.state.id == id; }),
                      windows.end());
    }
    Wake();
}

bool DisplayServer::MouseDown(WindowId id, float x, float y, uint32_t buttons, uint32_t modifiers) {
    BMessage message(B_MOUSE_DOWN);
    message.AddInt64("when", NowMicroseconds());
    message.AddPoint("where", BPoint(x, y));
    message.AddInt32("modifiers", static_cast<int32>(modifiers));
    message.AddInt32("buttons", static_cast<int32>(buttons));
    // Each press is reported as a single click.
    message.AddInt32("clicks", 1);
    return impl_->PostInput(id, message);
}

bool DisplayServer::MouseUp(WindowId id, float x, float y, uint32_t modifiers) {
    BMessage message(B_MOUSE_UP);
    message.AddInt64("when", NowMicroseconds());
    message.AddPoint("where", BPoint(x, y));
    message.AddInt32("modifiers", static_cast<int32>(modifiers));
    return impl_->PostInput(id, message);
}

bool DisplayServer::MouseMoved(WindowId id, float x, float y, uint32_t buttons) {
    BMessage message(B_MOUSE_MOVED);
    message.AddInt64("when", NowMicroseconds());
    message.AddPoint("where", BPoint(x, y));
    message.AddInt32("buttons", static_cast<int32>(buttons));
    return impl_->PostInput(id, message);
}

bool DisplayServer::KeyDown(WindowId id, uint32_t key, uint32_t modifiers) {
    BMessage message = KeyMessage(B_KEY_DOWN, key, modifiers);
    return impl_->PostInput(id, message);
}

bool DisplayServer::KeyUp(WindowId id, uint32_t key, uint32_t modifiers) {
    BMessage message = KeyMessage(B_KEY_UP, key, modifiers);
    return impl_->PostInput(id, message);
}

namespace {
std::atomic<KeyFilter*> key_filter{nullptr};
}  // namespace

void DisplayServer::InstallKeyFilter(KeyFilter* filter) { key_filter.store(filter); }

bool DisplayServer::Key(WindowId id, bool press, uint32_t key, uint32_t modifiers,
                        const KeySource& source) {
    KeyFilter* filter = key_filter.load();
    if (filter != nullptr && filter->Wants()) {
        KeyEvent event;
        event.window = id;
        event.press = press;
        event.key = key;
        event.modifiers = modifiers;
        event.source = source;
        event.when = NowMicroseconds();
        filter->Offer(event);
        return true;
    }
    if (key == 0) return false;
    return press ? KeyDown(id, key, modifiers) : KeyUp(id, key, modifiers);
}

bool DisplayServer::DeliverKey(const KeyEvent& event) {
    if (event.key == 0) return false;
    BMessage message = KeyMessage(event.press ? B_KEY_DOWN : B_KEY_UP, event.key, event.modifiers);
    return impl_->PostInput(event.window, message);
}

bool DisplayServer::CloseRequested(WindowId id) {
    {
        // A window made without a close box (an alert) is only ended by its owner.
        std::lock_guard<std::mutex> lock(impl_->mutex);
        const Entry* entry = impl_->Find(id);
        // An unknown id passes this check and is refused by PostInput. The lock must be released
        // first, because PostInput takes the same non-recursive mutex.
        if (entry != nullptr && (entry->state.info.flags & kNotClosable) != 0) return false;
    }
    BMessage message(B_QUIT_REQUESTED);
    return impl_->PostInput(id, message);
}

bool DisplayServer::WindowActivated(WindowId id, bool active) {
    BMessage message(B_WINDOW_ACTIVATED);
    message.AddBool("active", active);
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Bypasses InputTarget and the backlog limit, so a hidden window or one behind a modal window
    // is told as well. The lock is held across the post, as in PostInput.
    const Entry* entry = impl_->Find(id);
    if (entry == nullptr || entry->looper == nullptr) return false;
    return entry->looper->PostMessage(&message) == B_OK;
}

bool DisplayServer::AssistiveAction(WindowId id, BMessage& message) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    BLooper* looper = impl_->InputTarget(id);
    if (looper == nullptr) return false;
    std::shared_ptr<LooperCore> core = LooperRegistry::Get().Find(looper);
    if (core == nullptr || core->QueueLength() >= kMaxQueuedAssistive) return false;
    return looper->PostMessage(&message) == B_OK;
}

bool DisplayServer::FilesDropped(WindowId id, const std::vector<std::string>& paths) {
    BMessage message(B_REFS_RECEIVED);
    for (const std::string& path : paths) {
        entry_ref ref;
        // Paths that cannot be turned into a ref are skipped; if none is left, nothing is sent.
        if (get_ref_for_path(path.c_str(), &ref) == B_OK) message.AddRef("refs", &ref);
    }
    if (message.IsEmpty()) return false;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        // The looper serves only as a test here: a window that may not take input refuses files
        // too, though they go to the application.
        if (impl_->InputTarget(id) == nullptr) return false;
    }
    BApplication* app = be_app;
    return app != nullptr && app->PostMessage(&message) == B_OK;
}

std::vector<WindowState> DisplayServer::Windows() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // A snapshot in table order: the driver can walk it without the lock, while windows come and
    // go.
    std::vector<WindowState> states;
    states.reserve(impl_->windows.size());
    for (const Entry& entry : impl_->windows) states.push_back(entry.state);
    return states;
}

bool DisplayServer::Window(WindowId id, WindowState* out) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const Entry* entry = impl_->Find(id);
    if (entry == nullptr) return false;
    // Passing null for out just asks whether the window exists.
    if (out != nullptr) *out = entry->state;
    return true;
}

WindowId DisplayServer::ModalWindow() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->Modal();
}

}  // namespace kit::server
