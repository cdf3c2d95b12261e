#include "SignalWatcher.h"

#include <QuitHold.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kit {

namespace {

// The write end of the running watcher's pipe, for the handler.
std::atomic<int> g_signal_fd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free fd");
// The first quit signal the handler took since Start(), or 0.
std::atomic<int> g_first_signal{0};

// No signal has number 0, so this byte cannot be mistaken for one.
constexpr unsigned char kStopByte = 0;

// A signal the parent set to be ignored (a script's `cmd &`) stays ignored.
void Install(int signal_number, const struct sigaction& action, struct sigaction* old) {
    sigaction(signal_number, nullptr, old);
    if (old->sa_handler != SIG_IGN) sigaction(signal_number, &action, nullptr);
}

// The default action of `signal_number`, for the whole process.
void EndBySignal(int signal_number) {
    signal(signal_number, SIG_DFL);
    kill(getpid(), signal_number);
}

void OnSignal(int signal_number) {
    const int saved_errno = errno;
    int none = 0;
    const bool first = g_first_signal.compare_exchange_strong(none, signal_number);
    if (!first && QuitHold::Count() == 0) {
        // A second quit signal with nothing held ends the program at once,
        // when this handler returns.
        signal(signal_number, SIG_DFL);
        raise(signal_number);
        errno = saved_errno;
        return;
    }
    const int fd = g_signal_fd.load();
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signal_number);
        // Nothing useful can be done here if the pipe is full: one byte is enough.
        ssize_t ignored = write(fd, &byte, 1);
        (void)ignored;
    }
    errno = saved_errno;
}

}  // namespace

SignalWatcher::~SignalWatcher() { Stop(); }

bool SignalWatcher::Start(std::function<void(int)> on_signal) {
    if (installed_) return true;
    if (pipe2(pipe_, O_CLOEXEC) != 0) return false;
    fcntl(pipe_[1], F_SETFL, O_NONBLOCK);
    on_signal_ = std::move(on_signal);
    caught_ = 0;
    g_first_signal = 0;
    g_signal_fd = pipe_[1];
    thread_ = std::thread([this] { Watch(); });

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    Install(SIGINT, action, &old_int_);
    Install(SIGTERM, action, &old_term_);
    installed_ = true;
    return true;
}

void SignalWatcher::Stop() {
    if (!installed_) return;
    // Handlers go back first so that new signals no longer head for the pipe; the descriptors are
    // closed only after the reader has been joined.
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGTERM, &old_term_, nullptr);
    g_signal_fd = -1;
    const unsigned char byte = kStopByte;
    ssize_t ignored = write(pipe_[1], &byte, 1);
    (void)ignored;
    if (thread_.joinable()) thread_.join();
    close(pipe_[0]);
    close(pipe_[1]);
    pipe_[0] = pipe_[1] = -1;
    installed_ = false;
}

void SignalWatcher::Watch() {
    while (true) {
        unsigned char byte = kStopByte;
        const ssize_t got = read(pipe_[0], &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || byte == kStopByte) return;
        int expected = 0;
        if (caught_.compare_exchange_strong(expected, byte)) {
            if (on_signal_) on_signal_(byte);
            continue;
        }
        // A second signal while something is held: it waits for that, then
        // ends the program the way it asks.
        QuitHold::WaitForNone(kQuitHoldLimit);
        EndBySignal(byte);
    }
}

}  // namespace kit
