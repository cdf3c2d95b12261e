#ifndef KIT_A11Y_ATSPIOBJECTS_H
#define KIT_A11Y_ATSPIOBJECTS_H

// Answers a reader's calls on the application's objects (Accessible,
// Application, Component, Action, Text, Cache and their properties) from the
// windows' published trees. Bridge thread only; never touches a window.

#include <dbus/dbus.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AccessTree.h"
#include "WindowTrees.h"

namespace kit::a11y {

class MessageReader;
class MessageWriter;

class AtspiObjects {
public:
    // Asks the window of `object` for an action; false when it cannot now.
    using ActionSink = std::function<bool(const WindowTrees::Object& object, AccessAction action)>;

    AtspiObjects(const WindowTrees& trees, std::string bus_name, std::string app_name,
                 ActionSink actions);

    // The reply to a method call, or null when none is due.
    DBusMessage* Answer(DBusMessage* call);

    // Writes (so) of an object, of the null object, and of the application.
    void Reference(MessageWriter& out, const WindowTrees::Object& object) const;
    void NullReference(MessageWriter& out) const;
    // One element of the cache: ((so)(so)(so)iiassusau).
    void CacheItem(MessageWriter& out, const WindowTrees::Object& object) const;
    const std::string& BusName() const { return bus_name_; }
    // The last announcement of a window, said as the description of the
    // object focused then, until the focus moves on.
    struct Spoken {
        uint32_t node = 0;
        std::string text;
    };
    void Say(server::WindowId window, uint32_t node, std::string text);
    void Unsay(server::WindowId window) { spoken_.erase(window); }
    const Spoken* SpokenIn(server::WindowId window) const;
    std::string DescriptionOf(const WindowTrees::Object& object) const;
    // The object's state bits as readers are told them.
    uint32_t StatesOf(const WindowTrees::Object& object) const;

private:
    using Object = WindowTrees::Object;

    DBusMessage* Accessible(DBusMessage* call, const Object& object, const std::string& member);
    DBusMessage* Application(DBusMessage* call, const std::string& member);
    DBusMessage* Component(DBusMessage* call, const Object& object, const std::string& member);
    DBusMessage* Action(DBusMessage* call, const Object& object, const std::string& member);
    DBusMessage* Text(DBusMessage* call, const Object& object, const std::string& member);
    DBusMessage* Properties(DBusMessage* call, const Object& object, const std::string& member);
    DBusMessage* Items(DBusMessage* call);

    // A property's value as a variant; false when there is no such property.
    bool Property(MessageWriter& out, const Object& object, const std::string& interface,
                  const std::string& name) const;
    std::vector<const char*> Interfaces(const Object& object) const;
    bool Lists(const Object& object, const std::string& interface) const;
    DBusMessage* Introspect(DBusMessage* call, const std::string& path, const std::string& member);
    std::vector<Object> Children(const Object& object) const;
    Object Parent(const Object& object) const;
    int32_t IndexInParent(const Object& object) const;
    std::string Name(const Object& object) const;
    void Extents(const Object& object, uint32_t coords, int32_t box[4]) const;
    Object At(const Object& object, int32_t x, int32_t y, uint32_t coords) const;

    // Text in characters (code points), as readers count it. Offsets from a
    // caller are any int32: they are clamped to the text in 64-bit arithmetic.
    static int32_t CharacterCount(const std::string& text);
    static std::string Slice(const std::string& text, int64_t start, int64_t end);

    const WindowTrees& trees_;
    std::string bus_name_;
    std::string app_name_;
    ActionSink actions_;
    int32_t app_id_ = 0;
    std::map<server::WindowId, Spoken> spoken_;
};

}  // namespace kit::a11y

#endif
