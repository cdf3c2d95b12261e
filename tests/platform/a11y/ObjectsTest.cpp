// The bridge's answers to calls a hostile or careless client may make.

#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "MessageReader.h"
#include "ObjectsFixture.h"

namespace kit::a11y {
namespace {

constexpr const char* kText = "org.a11y.atspi.Text";
constexpr const char* kAction = "org.a11y.atspi.Action";
constexpr const char* kComponent = "org.a11y.atspi.Component";
constexpr const char* kUnknownInterface = "org.freedesktop.DBus.Error.UnknownInterface";
constexpr uint32_t kChar = 0, kWord = 1, kLine = 6;

// GetTextAtOffset and GetStringAtOffset (s, i, i) at offsets anywhere in int32.
struct AtOffsetCase {
    const char* member;
    int32_t offset;
    uint32_t boundary;
    const char* text;
    int32_t start, end;
};

class TextAtOffset : public ObjectsFixture, public ::testing::WithParamInterface<AtOffsetCase> {};

TEST_P(TextAtOffset, StaysInsideTheText) {
    const AtOffsetCase& c = GetParam();
    Message reply = Call(PathOf(kLabelId), kText, c.member, [&](MessageWriter& out) {
        out.Int32(c.offset);
        out.Uint32(c.boundary);
    });
    ASSERT_TRUE(reply);
    ASSERT_EQ(dbus_message_get_type(reply.get()), DBUS_MESSAGE_TYPE_METHOD_RETURN);
    MessageReader in(reply.get());
    std::string text;
    int32_t start = 0, end = 0;
    ASSERT_TRUE(in.String(&text) && in.Int32(&start) && in.Int32(&end));
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, TextAtOffset,
    ::testing::Values(AtOffsetCase{"GetTextAtOffset", 3, kChar, "\xc3\xa9", 3, 4},
                      AtOffsetCase{"GetTextAtOffset", 2, kWord, "Caf\xc3\xa9 12", 0, 7},
                      AtOffsetCase{"GetTextAtOffset", INT32_MAX, kChar, "", 7, 7},
                      AtOffsetCase{"GetStringAtOffset", INT32_MAX, kChar, "", 7, 7},
                      AtOffsetCase{"GetTextAtOffset", INT32_MAX, kLine, "", 7, 7},
                      AtOffsetCase{"GetTextAtOffset", -5, kWord, "", 0, 0},
                      AtOffsetCase{"GetTextAtOffset", INT32_MIN, kChar, "", 0, 0},
                      AtOffsetCase{"GetStringAtOffset", 7, kChar, "", 7, 7}));

struct CharacterCase {
    int32_t offset;
    int32_t code;
};
class CharacterAtOffset : public ObjectsFixture,
                          public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(CharacterAtOffset, IsZeroOutsideTheText) {
    Message reply = Call(PathOf(kLabelId), kText, "GetCharacterAtOffset",
                         [&](MessageWriter& out) { out.Int32(GetParam().offset); });
    ASSERT_TRUE(reply);
    MessageReader in(reply.get());
    int32_t code = -1;
    ASSERT_TRUE(in.Int32(&code));
    EXPECT_EQ(code, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Offsets, CharacterAtOffset,
                         ::testing::Values(CharacterCase{0, 'C'}, CharacterCase{3, 0xE9},
                                           CharacterCase{6, '2'}, CharacterCase{7, 0},
                                           CharacterCase{INT32_MAX, 0}, CharacterCase{-1, 0},
                                           CharacterCase{INT32_MIN, 0}));

TEST_F(ObjectsFixture, GetTextTakesAnyRange) {
    struct Range {
        int32_t start, end;
        const char* text;
    };
    for (const Range& r : {Range{0, -1, kLabelText}, Range{INT32_MIN, INT32_MAX, kLabelText},
                           Range{5, 3, ""}, Range{INT32_MAX, -1, ""}, Range{4, 6, " 1"}}) {
        Message reply = Call(PathOf(kLabelId), kText, "GetText", [&](MessageWriter& out) {
            out.Int32(r.start);
            out.Int32(r.end);
        });
        MessageReader in(reply.get());
        std::string text;
        ASSERT_TRUE(in.String(&text));
        EXPECT_EQ(text, r.text) << r.start << ".." << r.end;
    }
}

// Each interface only where the object lists it.
struct InterfaceCase {
    uint32_t id;
    const char* interface;
    const char* member;
};
class UnlistedInterface : public ObjectsFixture,
                          public ::testing::WithParamInterface<InterfaceCase> {};

TEST_P(UnlistedInterface, IsRefused) {
    Message reply = Call(PathOf(GetParam().id), GetParam().interface, GetParam().member,
                         [](MessageWriter& out) { out.Int32(0); });
    EXPECT_TRUE(IsError(reply, kUnknownInterface));
    Message property = Call(PathOf(GetParam().id), "org.freedesktop.DBus.Properties", "GetAll",
                            [&](MessageWriter& out) { out.String(GetParam().interface); });
    EXPECT_TRUE(IsError(property, kUnknownInterface));
    EXPECT_TRUE(asked_.empty());
}

INSTANTIATE_TEST_SUITE_P(Objects, UnlistedInterface,
                         ::testing::Values(InterfaceCase{kButtonId, kText, "GetText"},
                                           InterfaceCase{kFrameId, kText, "GetCharacterAtOffset"},
                                           InterfaceCase{kLabelId, kAction, "DoAction"},
                                           InterfaceCase{kFrameId, kAction, "DoAction"},
                                           InterfaceCase{kButtonId, "org.a11y.atspi.Application",
                                                         "GetLocale"}));

TEST_F(ObjectsFixture, GrabFocusIsTrueOnlyWhereFocusGoes) {
    struct Case {
        uint32_t id;
        bool taken;
    };
    for (const Case& c : {Case{kButtonId, true}, Case{kDisabledId, false}, Case{kLabelId, false},
                          Case{kFrameId, false}}) {
        Message reply = Call(PathOf(c.id), kComponent, "GrabFocus");
        MessageReader in(reply.get());
        bool taken = !c.taken;
        ASSERT_TRUE(in.Bool(&taken)) << c.id;
        EXPECT_EQ(taken, c.taken) << c.id;
    }
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].first, kButtonId);
    // A used category kept for readers: disabled, yet the focus goes there.
    auto tree = std::make_shared<AccessTree>(*trees_.Windows().front().tree);
    tree->nodes[3].states |= kAccessFocusable;
    trees_.Update(tree);
    Message reply = Call(PathOf(kDisabledId), kComponent, "GrabFocus");
    MessageReader in(reply.get());
    bool taken = false;
    ASSERT_TRUE(in.Bool(&taken));
    EXPECT_TRUE(taken);
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[1].first, kDisabledId);
}

TEST_F(ObjectsFixture, EveryPathIntrospects) {
    for (const std::string& path :
         {std::string("/"), std::string("/org/a11y/atspi"),
          std::string("/org/a11y/atspi/accessible"), std::string("/org/a11y/atspi/accessible/root"),
          std::string("/org/a11y/atspi/cache"), PathOf(kFrameId), PathOf(kLabelId),
          PathOf(kButtonId)}) {
        Message reply = Call(path, "org.freedesktop.DBus.Introspectable", "Introspect");
        ASSERT_TRUE(reply);
        ASSERT_EQ(dbus_message_get_type(reply.get()), DBUS_MESSAGE_TYPE_METHOD_RETURN) << path;
        MessageReader in(reply.get());
        std::string xml;
        ASSERT_TRUE(in.String(&xml));
        EXPECT_NE(xml.find("<node>"), std::string::npos) << path;
    }
    Message accessible =
        Call("/org/a11y/atspi/accessible", "org.freedesktop.DBus.Introspectable", "Introspect");
    MessageReader in(accessible.get());
    std::string xml;
    in.String(&xml);
    EXPECT_NE(xml.find("<node name=\"root\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<node name=\"102\"/>"), std::string::npos);
    Message label = Call(PathOf(kLabelId), "org.freedesktop.DBus.Introspectable", "Introspect");
    MessageReader label_in(label.get());
    label_in.String(&xml);
    EXPECT_NE(xml.find(kText), std::string::npos);
    EXPECT_EQ(xml.find(kAction), std::string::npos);
    EXPECT_TRUE(IsError(Call("/elsewhere", "org.freedesktop.DBus.Introspectable", "Introspect"),
                        "org.freedesktop.DBus.Error.UnknownObject"));
}

}  // namespace
}  // namespace kit::a11y
