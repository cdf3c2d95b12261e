// Random method calls with random arguments at the bridge's objects, as any
// program on the bus may send them: every one gets a reply that can be sent,
// and nothing else happens (the sanitizer builds catch the rest).

#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "MessageReader.h"
#include "ObjectsFixture.h"

namespace kit::a11y {
namespace {

constexpr int kCalls = 20000;
constexpr unsigned kSeed = 20240;

const std::vector<std::string> kInterfaces = {"org.a11y.atspi.Accessible",
                                              "org.a11y.atspi.Application",
                                              "org.a11y.atspi.Component",
                                              "org.a11y.atspi.Action",
                                              "org.a11y.atspi.Text",
                                              "org.a11y.atspi.Cache",
                                              "org.freedesktop.DBus.Properties",
                                              "org.freedesktop.DBus.Introspectable",
                                              "org.a11y.Nothing"};

const std::vector<std::string> kMembers = {"GetChildAtIndex",
                                           "GetChildren",
                                           "GetIndexInParent",
                                           "GetRelationSet",
                                           "GetRole",
                                           "GetRoleName",
                                           "GetLocalizedRoleName",
                                           "GetState",
                                           "GetAttributes",
                                           "GetApplication",
                                           "GetInterfaces",
                                           "GetLocale",
                                           "GetApplicationBusAddress",
                                           "GetExtents",
                                           "GetPosition",
                                           "GetSize",
                                           "Contains",
                                           "GetAccessibleAtPoint",
                                           "GetLayer",
                                           "GetMDIZOrder",
                                           "GetAlpha",
                                           "GrabFocus",
                                           "GetName",
                                           "GetLocalizedName",
                                           "GetDescription",
                                           "GetKeyBinding",
                                           "GetActions",
                                           "DoAction",
                                           "GetText",
                                           "GetCharacterAtOffset",
                                           "GetTextAtOffset",
                                           "GetStringAtOffset",
                                           "GetTextBeforeOffset",
                                           "GetTextAfterOffset",
                                           "GetNSelections",
                                           "GetDefaultAttributes",
                                           "GetDefaultAttributeSet",
                                           "GetAttributeRun",
                                           "GetCharacterExtents",
                                           "GetRangeExtents",
                                           "GetOffsetAtPoint",
                                           "GetItems",
                                           "Get",
                                           "Set",
                                           "GetAll",
                                           "Introspect",
                                           "Nothing"};

const std::vector<std::string> kProperties = {
    "Name",           "Description",  "Parent",   "ChildCount",
    "Locale",         "AccessibleId", "HelpText", "ToolkitName",
    "Version",        "AtspiVersion", "Id",       "NActions",
    "CharacterCount", "CaretOffset",  "Nothing",  ""};

class Fuzz : public ObjectsFixture {
protected:
    template <typename T>
    const T& Pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random_)];
    }
    int32_t AnyInt() {
        static const std::vector<int32_t> kEdges = {
            0, 1, -1, 2, 6, 7, 8, INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1, 1 << 16};
        if (random_() % 2 == 0) return Pick(kEdges);
        return static_cast<int32_t>(random_());
    }
    std::string AnyText() {
        if (random_() % 2 == 0) return Pick(random_() % 2 ? kInterfaces : kProperties);
        std::string text(random_() % 8, 'x');
        for (char& c : text) c = static_cast<char>(' ' + random_() % 90);
        return text;
    }
    void AnyArgument(MessageWriter& out, int depth) {
        switch (random_() % (depth > 2 ? 6 : 9)) {
            case 0:
                out.Int32(AnyInt());
                break;
            case 1:
                out.Uint32(static_cast<uint32_t>(AnyInt()));
                break;
            case 2:
                out.String(AnyText());
                break;
            case 3:
                out.Bool(random_() % 2 == 0);
                break;
            case 4:
                out.Int16(static_cast<int16_t>(AnyInt()));
                break;
            case 5:
                out.Double(static_cast<double>(AnyInt()) / 3.0);
                break;
            case 6:
                out.Variant("i", [&] { out.Int32(AnyInt()); });
                break;
            case 7:
                out.Struct([&] {
                    AnyArgument(out, depth + 1);
                    AnyArgument(out, depth + 1);
                });
                break;
            default:
                out.Array("s", [&] {
                    for (unsigned i = random_() % 3; i > 0; --i) out.String(AnyText());
                });
                break;
        }
    }
    std::string AnyPath() {
        static const std::vector<std::string> kPaths = {"/org/a11y/atspi/accessible/root",
                                                        "/org/a11y/atspi/cache",
                                                        PathOf(kFrameId),
                                                        PathOf(kLabelId),
                                                        PathOf(kButtonId),
                                                        PathOf(kDisabledId),
                                                        PathOf(999),
                                                        "/org/a11y/atspi/accessible",
                                                        "/",
                                                        "/org/a11y/atspi/null"};
        return Pick(kPaths);
    }

    std::mt19937 random_{kSeed};
};

TEST_F(Fuzz, EveryCallGetsASendableReply) {
    for (int i = 0; i < kCalls; ++i) {
        const std::string path = AnyPath();
        const std::string interface = Pick(kInterfaces);
        const std::string member = Pick(kMembers);
        Message reply = Call(path, interface.c_str(), member.c_str(), [&](MessageWriter& out) {
            // Properties' calls mostly get an interface and a name first.
            if (interface == "org.freedesktop.DBus.Properties" && random_() % 4 != 0) {
                out.String(Pick(kInterfaces));
                out.String(Pick(kProperties));
            }
            for (unsigned n = random_() % 4; n > 0; --n) AnyArgument(out, 0);
        });
        ASSERT_TRUE(reply) << interface << "." << member << " on " << path;
        const int type = dbus_message_get_type(reply.get());
        ASSERT_TRUE(type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR);
        ASSERT_TRUE(MessageWriter::Sendable(reply.get(), "fuzz reply"));
        // The reply must survive the wire as libdbus checks it.
        char* bytes = nullptr;
        int length = 0;
        dbus_message_set_serial(reply.get(), 1);  // as the connection would number it
        ASSERT_TRUE(dbus_message_marshal(reply.get(), &bytes, &length));
        DBusError error;
        dbus_error_init(&error);
        DBusMessage* back = dbus_message_demarshal(bytes, length, &error);
        dbus_free(bytes);
        ASSERT_NE(back, nullptr) << error.message;
        dbus_message_unref(back);
    }
    // Actions reached the window only where a sensitive button has them.
    for (const auto& [id, action] : asked_) EXPECT_EQ(id, kButtonId);
}

}  // namespace
}  // namespace kit::a11y
