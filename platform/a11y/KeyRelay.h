#ifndef KIT_A11Y_KEYRELAY_H
#define KIT_A11Y_KEYRELAY_H

// Keys through the screen reader first: each press and release goes to the
// registry's device event controller (NotifyListenersSync), one at a time
// and in order; a key the reader does not take, or does not answer for in
// time, goes on to its window. Only while a reader listens for keys.
// Bridge thread only; never waits on the bus.

#include <dbus/dbus.h>

#include <chrono>
#include <deque>

#include "DisplayServer.h"

namespace kit::a11y {

class BusConnection;

class KeyRelay {
public:
    static constexpr int kDeadlineMs = 1000;   // a reader that takes longer loses the key
    static constexpr size_t kMaxPending = 64;  // keys beyond are dropped, as input is

    explicit KeyRelay(BusConnection& bus) : bus_(bus) {}
    ~KeyRelay() { Release(); }
    KeyRelay(const KeyRelay&) = delete;
    KeyRelay& operator=(const KeyRelay&) = delete;

    // Subscribes to the readers' key listeners coming and going, and asks
    // for those there are (again for a new registry).
    void Watch();
    void RegistryMoved(bool running);
    bool Wanted() const { return listeners_ > 0; }

    void Offer(const server::KeyEvent& event);
    // Whether the message was the relay's: an answer or a listener's news.
    bool Handle(DBusMessage* message);
    // Milliseconds until the key in flight is given up; -1 when none is.
    int TimeoutMs() const;
    void Expire();
    // Every key still waiting to its window: the bus is going.
    void Release();

private:
    void SendFront();
    void Answered(bool consumed);
    void AskListeners();

    BusConnection& bus_;
    std::deque<server::KeyEvent> pending_;  // the front is in flight while serial_ != 0
    dbus_uint32_t serial_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    dbus_uint32_t listeners_serial_ = 0;
    int listeners_ = 0;
};

}  // namespace kit::a11y

#endif
