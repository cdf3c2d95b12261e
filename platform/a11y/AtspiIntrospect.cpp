// AtspiObjects: org.freedesktop.DBus.Introspectable on every path, for the
// bus's tools (busctl, d-feet) that walk an application.

#include <set>
#include <string>
#include <vector>

#include "AtspiNames.h"
#include "AtspiObjects.h"
#include "DBusLibrary.h"
#include "MessageWriter.h"

namespace kit::a11y {

namespace {

constexpr const char* kDoctype =
    "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n";
constexpr const char* kIntrospectable =
    "  <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
    "    <method name=\"Introspect\"><arg name=\"xml\" type=\"s\" direction=\"out\"/></method>\n"
    "  </interface>\n";

// The name of the path's next component under `parent`, or empty when the
// path does not lie under it.
std::string ChildUnder(const std::string& parent, const std::string& path) {
    const std::string prefix = parent == "/" ? "/" : parent + "/";
    if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size()) return {};
    const std::string rest = path.substr(prefix.size());
    return rest.substr(0, rest.find('/'));
}

}  // namespace

DBusMessage* AtspiObjects::Introspect(DBusMessage* call, const std::string& path,
                                      const std::string& member) {
    if (member != "Introspect")
        return Dbus().message_new_error(call, atspi::kErrorUnknownMethod, member.c_str());
    std::vector<std::string> interfaces;
    std::set<std::string> children;
    Object object;
    if (path == atspi::kCachePath) {
        interfaces.push_back(atspi::kCache);
    } else if (trees_.Resolve(path, &object)) {
        interfaces.push_back(atspi::kProperties);
        for (const char* name : Interfaces(object)) interfaces.push_back(name);
    }
    // Each path of ours, the parents of the flat object paths included.
    std::vector<std::string> paths = {atspi::kRootPath, atspi::kCachePath};
    for (const WindowTrees::Window* window : trees_.Published()) {
        for (const AccessNode& node : window->tree->nodes)
            paths.push_back(WindowTrees::PathOf(node));
    }
    for (const std::string& ours : paths) {
        const std::string child = ChildUnder(path, ours);
        if (!child.empty()) children.insert(child);
    }
    if (interfaces.empty() && children.empty())
        return Dbus().message_new_error(call, atspi::kErrorUnknownObject, "no object at the path");
    std::string xml = kDoctype;
    xml += "<node>\n";
    xml += kIntrospectable;
    for (const std::string& name : interfaces) xml += "  <interface name=\"" + name + "\"/>\n";
    for (const std::string& child : children) xml += "  <node name=\"" + child + "\"/>\n";
    xml += "</node>\n";
    DBusMessage* reply = Dbus().message_new_method_return(call);
    MessageWriter out(reply);
    out.String(xml);
    return reply;
}

}  // namespace kit::a11y
