#include "AtspiObjects.h"

#include <cstring>

#include "AtspiNames.h"
#include "DBusLibrary.h"
#include "MessageReader.h"
#include "MessageWriter.h"

namespace kit::a11y {

namespace {

constexpr const char* kToolkitName = "kit";
constexpr const char* kToolkitVersion = "1.0";
constexpr const char* kAtspiVersion = "2.1";
constexpr const char* kLocale = "C";

DBusMessage* Reply(DBusMessage* call) { return Dbus().message_new_method_return(call); }

// A reply not sent after all (libdbus aborts on unref of null).
void Drop(DBusMessage* reply) {
    if (reply != nullptr) Dbus().message_unref(reply);
}

}  // namespace

AtspiObjects::AtspiObjects(const WindowTrees& trees, std::string bus_name, std::string app_name,
                           ActionSink actions)
    : trees_(trees),
      bus_name_(std::move(bus_name)),
      app_name_(std::move(app_name)),
      actions_(std::move(actions)) {}

DBusMessage* AtspiObjects::Answer(DBusMessage* call) {
    const char* path = Dbus().message_get_path(call);
    const char* interface = Dbus().message_get_interface(call);
    const char* member = Dbus().message_get_member(call);
    if (path == nullptr || member == nullptr) return nullptr;
    const std::string iface = interface != nullptr ? interface : "";
    if (iface == atspi::kIntrospectable ||
        (iface.empty() && std::strcmp(member, "Introspect") == 0))
        return Introspect(call, path, member);
    if (std::strcmp(path, atspi::kCachePath) == 0 && iface == atspi::kCache) {
        if (std::strcmp(member, "GetItems") == 0) return Items(call);
        return Dbus().message_new_error(call, atspi::kErrorUnknownMethod, member);
    }
    Object object;
    if (!trees_.Resolve(path, &object)) {
        return Dbus().message_new_error(call, atspi::kErrorUnknownObject, "the object is gone");
    }
    // Only what the object says it is: a reader's client may ask anything anywhere.
    DBusMessage* reply = nullptr;
    if (iface == atspi::kProperties) {
        reply = Properties(call, object, member);
    } else if (!Lists(object, iface)) {
        return Dbus().message_new_error(call, atspi::kErrorUnknownInterface,
                                        "the object has no such interface");
    } else if (iface == atspi::kAccessible) {
        reply = Accessible(call, object, member);
    } else if (iface == atspi::kApplication) {
        reply = Application(call, member);
    } else if (iface == atspi::kComponent) {
        reply = Component(call, object, member);
    } else if (iface == atspi::kAction) {
        reply = Action(call, object, member);
    } else if (iface == atspi::kText) {
        reply = Text(call, object, member);
    }
    if (reply == nullptr)
        reply = Dbus().message_new_error(call, atspi::kErrorUnknownMethod, member);
    return reply;
}

bool AtspiObjects::Lists(const Object& object, const std::string& interface) const {
    for (const char* name : Interfaces(object)) {
        if (interface == name) return true;
    }
    return false;
}

// An empty Object gives a reference to the application, which callers use for the top of the
// hierarchy.
void AtspiObjects::Reference(MessageWriter& out, const Object& object) const {
    out.Reference(bus_name_, WindowTrees::PathOf(object));
}

// Means "no object" where the reply's signature still demands a reference.
void AtspiObjects::NullReference(MessageWriter& out) const {
    out.Reference(bus_name_, atspi::kNullPath);
}

// Every node has Accessible and Component; Action depends on a state bit, so the list can change
// while the object stays the same.
std::vector<const char*> AtspiObjects::Interfaces(const Object& object) const {
    const AccessNode* node = object.Node();
    if (node == nullptr) return {atspi::kAccessible, atspi::kApplication};
    std::vector<const char*> list = {atspi::kAccessible, atspi::kComponent};
    if ((node->states & kAccessPressable) != 0) list.push_back(atspi::kAction);
    if (node->role == B_ACCESSIBLE_ROLE_LABEL) list.push_back(atspi::kText);
    return list;
}

void AtspiObjects::Say(server::WindowId window, uint32_t node, std::string text) {
    spoken_[window] = Spoken{node, std::move(text)};
}

const AtspiObjects::Spoken* AtspiObjects::SpokenIn(server::WindowId window) const {
    const auto it = spoken_.find(window);
    return it != spoken_.end() ? &it->second : nullptr;
}

std::string AtspiObjects::DescriptionOf(const Object& object) const {
    const AccessNode* node = object.Node();
    if (node == nullptr) return {};
    const Spoken* spoken = SpokenIn(object.window->id);
    return spoken != nullptr && spoken->node == node->id ? spoken->text : node->description;
}

uint32_t AtspiObjects::StatesOf(const Object& object) const {
    const AccessNode* node = object.Node();
    if (node == nullptr) return 0;
    // A window waiting under another's modal is not where the keys go, even
    // if the desktop still calls it active and it cannot say otherwise (its
    // thread may be waiting for the modal's answer).
    if (object.index == 0 && trees_.ModalOver(*object.window) != nullptr)
        return node->states & ~kAccessActive;
    return node->states;
}

std::vector<WindowTrees::Object> AtspiObjects::Children(const Object& object) const {
    std::vector<Object> children;
    // The application's children are the root nodes, index 0, of the published windows, in the
    // order Published returns them.
    if (object.window == nullptr) {
        for (const WindowTrees::Window* window : trees_.Published())
            children.push_back(Object{window, 0});
        return children;
    }
    for (int32_t child : object.Node()->children) children.push_back(Object{object.window, child});
    return children;
}

WindowTrees::Object AtspiObjects::Parent(const Object& object) const {
    const AccessNode* node = object.Node();
    // A negative parent marks a window's root, whose parent is the application. The application
    // also gets an empty Object here, so callers that care must test for it first.
    if (node == nullptr || node->parent < 0) return Object{};
    return Object{object.window, node->parent};
}

int32_t AtspiObjects::IndexInParent(const Object& object) const {
    const AccessNode* node = object.Node();
    if (node == nullptr) return -1;
    // Searches the same list that GetChildAtIndex uses, so the two agree on the numbering. The
    // cost grows with the number of siblings.
    const std::vector<Object> siblings = Children(Parent(object));
    for (size_t i = 0; i < siblings.size(); ++i) {
        // Both parts are compared because the root of every window has index 0.
        if (siblings[i].window == object.window && siblings[i].index == object.index)
            return static_cast<int32_t>(i);
    }
    return -1;
}

std::string AtspiObjects::Name(const Object& object) const {
    const AccessNode* node = object.Node();
    return node != nullptr ? node->name : app_name_;
}

DBusMessage* AtspiObjects::Accessible(DBusMessage* call, const Object& object,
                                      const std::string& member) {
    const AccessNode* node = object.Node();
    DBusMessage* reply = Reply(call);
    MessageWriter out(reply);
    MessageReader in(call);
    const accessible_role role = node != nullptr ? node->role : B_ACCESSIBLE_ROLE_PANEL;
    if (member == "GetChildAtIndex") {
        int32_t index = -1;
        in.Int32(&index);
        const std::vector<Object> children = Children(object);
        if (index >= 0 && static_cast<size_t>(index) < children.size()) {
            Reference(out, children[index]);
        } else {
            NullReference(out);
        }
    } else if (member == "GetChildren") {
        out.Array("(so)", [&] {
            for (const Object& child : Children(object)) Reference(out, child);
        });
    } else if (member == "GetIndexInParent") {
        out.Int32(IndexInParent(object));
    } else if (member == "GetRelationSet") {
        out.Array("(ua(so))", [] {});
    } else if (member == "GetRole") {
        out.Uint32(node != nullptr ? atspi::Role(role) : atspi::kRoleApplication);
    } else if (member == "GetRoleName" || member == "GetLocalizedRoleName") {
        out.String(node != nullptr ? atspi::RoleName(role) : "application");
    } else if (member == "GetState") {
        uint32_t states[2] = {0, 0};
        if (node != nullptr) atspi::States(StatesOf(object), states);
        out.Array("u", [&] {
            out.Uint32(states[0]);
            out.Uint32(states[1]);
        });
    } else if (member == "GetAttributes") {
        out.Array("{ss}", [&] {
            out.Entry([&] {
                out.String("toolkit");
                out.String(kToolkitName);
            });
        });
    } else if (member == "GetApplication") {
        Reference(out, Object{});
    } else if (member == "GetInterfaces") {
        out.Array("s", [&] {
            for (const char* name : Interfaces(object)) out.String(name);
        });
    } else {
        Drop(reply);
        return nullptr;
    }
    return reply;
}

DBusMessage* AtspiObjects::Application(DBusMessage* call, const std::string& member) {
    DBusMessage* reply = Reply(call);
    MessageWriter out(reply);
    if (member == "GetLocale") {
        out.String(kLocale);
    } else if (member == "GetApplicationBusAddress") {
        out.String("");  // no direct connection: everything goes over the bus
    } else {
        Drop(reply);
        return nullptr;
    }
    return reply;
}

bool AtspiObjects::Property(MessageWriter& out, const Object& object, const std::string& interface,
                            const std::string& name) const {
    const AccessNode* node = object.Node();
    auto text = [&out](const std::string& value) { out.Variant("s", [&] { out.String(value); }); };
    auto number = [&out](int32_t value) { out.Variant("i", [&] { out.Int32(value); }); };
    if (interface == atspi::kAccessible) {
        if (name == "Name") return text(Name(object)), true;
        if (name == "Description") return text(DescriptionOf(object)), true;
        if (name == "HelpText") return text(""), true;
        if (name == "Locale") return text(kLocale), true;
        if (name == "AccessibleId")
            return text(node != nullptr ? std::to_string(node->id) : ""), true;
        if (name == "ChildCount")
            return number(static_cast<int32_t>(Children(object).size())), true;
        if (name == "Parent") {
            out.Variant("(so)", [&] {
                if (node == nullptr) {
                    out.Reference(atspi::kRegistryName, atspi::kRootPath);
                } else {
                    Reference(out, Parent(object));
                }
            });
            return true;
        }
    } else if (interface == atspi::kApplication && node == nullptr) {
        if (name == "ToolkitName") return text(kToolkitName), true;
        if (name == "Version") return text(kToolkitVersion), true;
        if (name == "AtspiVersion") return text(kAtspiVersion), true;
        if (name == "Id") return number(app_id_), true;
    } else if (interface == atspi::kAction && node != nullptr) {
        if (name == "NActions") return number((node->states & kAccessPressable) != 0 ? 1 : 0), true;
    } else if (interface == atspi::kText && node != nullptr) {
        if (name == "CharacterCount") return number(CharacterCount(node->text)), true;
        if (name == "CaretOffset") return number(-1), true;
    }
    return false;
}

DBusMessage* AtspiObjects::Properties(DBusMessage* call, const Object& object,
                                      const std::string& member) {
    MessageReader in(call);
    std::string interface;
    std::string name;
    in.String(&interface);
    if ((member == "Get" || member == "GetAll" || member == "Set") && !Lists(object, interface))
        return Dbus().message_new_error(call, atspi::kErrorUnknownInterface,
                                        "the object has no such interface");
    if (member == "Get" && in.String(&name)) {
        DBusMessage* reply = Reply(call);
        MessageWriter out(reply);
        if (Property(out, object, interface, name)) return reply;
        Drop(reply);
        return Dbus().message_new_error(call, "org.freedesktop.DBus.Error.UnknownProperty",
                                        name.c_str());
    }
    if (member == "Set" && in.String(&name)) {
        MessageReader value;
        int32_t id = 0;
        // The registry numbers the application; nothing else is writable.
        if (interface == atspi::kApplication && name == "Id" && in.Enter(&value) &&
            value.Int32(&id)) {
            app_id_ = id;
            return Reply(call);
        }
        return Dbus().message_new_error(call, "org.freedesktop.DBus.Error.PropertyReadOnly",
                                        name.c_str());
    }
    if (member == "GetAll") {
        static const char* const kNames[] = {
            "Name",         "Description", "Parent",         "ChildCount", "Locale",
            "AccessibleId", "HelpText",    "ToolkitName",    "Version",    "AtspiVersion",
            "Id",           "NActions",    "CharacterCount", "CaretOffset"};
        DBusMessage* reply = Reply(call);
        MessageWriter out(reply);
        out.Array("{sv}", [&] {
            for (const char* property : kNames) {
                // Probed on a scratch message so that only known names are written.
                DBusMessage* scratch = Reply(call);
                MessageWriter probe(scratch);
                const bool known = Property(probe, object, interface, property);
                Drop(scratch);
                if (!known) continue;
                out.Entry([&] {
                    out.String(property);
                    Property(out, object, interface, property);
                });
            }
        });
        return reply;
    }
    return nullptr;
}

}  // namespace kit::a11y
