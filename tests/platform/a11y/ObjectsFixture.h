#ifndef KIT_TESTS_A11Y_OBJECTSFIXTURE_H
#define KIT_TESTS_A11Y_OBJECTSFIXTURE_H

// A window's tree served by the bridge's objects, and calls to them built
// as a client would send them, without a bus: a label, a button, a
// disabled button.

#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AtspiObjects.h"
#include "DBusLibrary.h"
#include "MessageWriter.h"
#include "WindowTrees.h"

namespace kit::a11y {

struct Unref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, Unref>;

inline constexpr uint32_t kFrameId = 100, kLabelId = 101, kButtonId = 102, kDisabledId = 103;

class ObjectsFixture : public ::testing::Test {
protected:
    static constexpr server::WindowId kWindow = 3;
    static constexpr const char* kLabelText = "Caf\xc3\xa9 12";  // 7 characters

    void SetUp() override {
        std::string error;
        ASSERT_EQ(DBusLibrary::Load(&error), B_OK) << error;
        auto tree = std::make_shared<AccessTree>();
        tree->window = kWindow;
        tree->nodes.resize(4);
        tree->nodes[0].id = kFrameId;
        tree->nodes[0].role = B_ACCESSIBLE_ROLE_FRAME;
        tree->nodes[0].children = {1, 2, 3};
        tree->nodes[0].width = tree->nodes[0].height = 100;
        auto& label = tree->nodes[1];
        label.id = kLabelId;
        label.role = B_ACCESSIBLE_ROLE_LABEL;
        label.text = label.name = kLabelText;
        auto& button = tree->nodes[2];
        button.id = kButtonId;
        button.role = B_ACCESSIBLE_ROLE_PUSH_BUTTON;
        button.name = "Roll";
        auto& disabled = tree->nodes[3];
        disabled = button;
        disabled.id = kDisabledId;
        disabled.name = "6's";
        for (int i = 1; i < 4; ++i) {
            tree->nodes[i].parent = 0;
            tree->nodes[i].states = kAccessShowing | kAccessSensitive;
            tree->nodes[i].left = 10 * i;
            tree->nodes[i].width = tree->nodes[i].height = 10;
        }
        button.states |= kAccessPressable | kAccessFocusable;
        // As the kit builds a disabled button: it takes no focus.
        disabled.states =
            (button.states | kAccessPressable) & ~(kAccessSensitive | kAccessFocusable);
        trees_.Shown(kWindow, BMessenger());
        trees_.Update(tree);
    }

    static std::string PathOf(uint32_t id) {
        return "/org/a11y/atspi/accessible/" + std::to_string(id);
    }

    // The reply to a call on `path`, its arguments written by `args`.
    Message Call(const std::string& path, const char* interface, const char* member,
                 const std::function<void(MessageWriter&)>& args = {}) {
        DBusMessage* call = dbus_message_new_method_call(":1.1", path.c_str(), interface, member);
        dbus_message_set_serial(call, ++serial_);
        if (args) {
            MessageWriter out(call);
            args(out);
        }
        DBusMessage* reply = objects_.Answer(call);
        dbus_message_unref(call);
        return Message(reply);
    }

    static bool IsError(const Message& reply, const char* name) {
        return reply && dbus_message_get_type(reply.get()) == DBUS_MESSAGE_TYPE_ERROR &&
               std::string(dbus_message_get_error_name(reply.get())) == name;
    }

    WindowTrees trees_;
    std::vector<std::pair<uint32_t, AccessAction>> asked_;  // actions that reached the sink
    AtspiObjects objects_{trees_, ":1.1", "test",
                          [this](const WindowTrees::Object& object, AccessAction action) {
                              asked_.emplace_back(object.Node()->id, action);
                              return true;
                          }};
    dbus_uint32_t serial_ = 0;
};

}  // namespace kit::a11y

#endif
