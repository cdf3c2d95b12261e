#ifndef KIT_A11Y_DESKTOPSWITCH_H
#define KIT_A11Y_DESKTOPSWITCH_H

// Whether the desktop wants accessibility, from org.a11y.Status on the
// session bus, and where its accessibility bus is. Asking never starts the
// desktop's accessibility service; its changes are watched.

#include <dbus/dbus.h>

#include <string>

namespace kit::a11y {

class BusConnection;

class DesktopSwitch {
public:
    explicit DesktopSwitch(BusConnection& session) : session_(session) {}

    // Subscribes to the changes of the switch and to the service coming and going.
    void Watch();
    // IsEnabled or ScreenReaderEnabled: on, off (also when the service is
    // not running), or unknown when it did not answer in time.
    enum class Answer { On, Off, Unknown };
    Answer Enabled();
    // The accessibility bus's address; empty when none. `start`: the
    // service may be started to answer (the program was told to be accessible).
    std::string BusAddress(bool start);
    // Whether a message on the session bus may change what Enabled() says.
    static bool Changes(DBusMessage* message);

private:
    BusConnection& session_;
};

}  // namespace kit::a11y

#endif
