// The bridge's writer and reader on messages that never meet a bus.

#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DBusLibrary.h"
#include "MessageReader.h"
#include "MessageWriter.h"

namespace kit::a11y {
namespace {

class Marshalling : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_EQ(DBusLibrary::Load(&error), B_OK) << error;
        message_ = dbus_message_new_signal("/org/a11y/atspi/accessible/1", "org.test", "Test");
        ASSERT_NE(message_, nullptr);
    }
    void TearDown() override {
        if (message_ != nullptr) dbus_message_unref(message_);
    }
    DBusMessage* message_ = nullptr;
};

TEST_F(Marshalling, ValuesComeBackAsWritten) {
    {
        MessageWriter out(message_);
        out.String("Caf\xc3\xa9");
        out.Int32(-7);
        out.Uint32(7);
        out.Bool(true);
        out.Array("(so)", [&] { out.Reference(":1.5", "/org/a11y/atspi/accessible/root"); });
        out.Variant("i", [&] { out.Int32(42); });
        EXPECT_TRUE(out.Ok());
    }
    EXPECT_TRUE(MessageWriter::Sendable(message_, "test"));
    EXPECT_STREQ(dbus_message_get_signature(message_), "siuba(so)v");
    MessageReader in(message_);
    std::string text;
    int32_t number = 0;
    uint32_t unsigned_number = 0;
    bool flag = false;
    ASSERT_TRUE(in.String(&text));
    EXPECT_EQ(text, "Caf\xc3\xa9");
    ASSERT_TRUE(in.Int32(&number));
    EXPECT_EQ(number, -7);
    ASSERT_TRUE(in.Uint32(&unsigned_number));
    EXPECT_EQ(unsigned_number, 7u);
    ASSERT_TRUE(in.Bool(&flag));
    EXPECT_TRUE(flag);
    MessageReader array, item, variant;
    ASSERT_TRUE(in.Enter(&array));
    ASSERT_TRUE(array.Enter(&item));
    std::string name, path;
    EXPECT_TRUE(item.String(&name) && item.String(&path));
    EXPECT_EQ(name, ":1.5");
    EXPECT_EQ(path, "/org/a11y/atspi/accessible/root");
    ASSERT_TRUE(in.Enter(&variant));
    EXPECT_TRUE(variant.Int32(&number));
    EXPECT_EQ(number, 42);
    EXPECT_TRUE(in.AtEnd());
}

// Bytes that are not UTF-8 would abort the process inside libdbus.
struct Utf8Case {
    const char* written;
    const char* sent;
};
class InvalidUtf8 : public Marshalling, public ::testing::WithParamInterface<Utf8Case> {};

TEST_P(InvalidUtf8, IsReplacedNotFatal) {
    {
        MessageWriter out(message_);
        out.String(GetParam().written);
        EXPECT_TRUE(out.Ok());
    }
    ASSERT_TRUE(MessageWriter::Sendable(message_, "test"));
    MessageReader in(message_);
    std::string text;
    ASSERT_TRUE(in.String(&text));
    EXPECT_EQ(text, GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, InvalidUtf8,
    ::testing::Values(Utf8Case{"Caf\xe9", "Caf\xef\xbf\xbd"},            // Latin-1
                      Utf8Case{"\xc3", "\xef\xbf\xbd"},                  // cut short
                      Utf8Case{"a\x80z", "a\xef\xbf\xbdz"},              // stray continuation
                      Utf8Case{"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},  // overlong
                      Utf8Case{"\xed\xa0\x80",
                               "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // surrogate
                      Utf8Case{"\xf4\x90\x80\x80x",
                               "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbdx"},  // > U+10FFFF
                      Utf8Case{"\xe2\x82\xac 5", "\xe2\x82\xac 5"}));                 // valid stays

// What libdbus refuses, and what is out of its reach, breaks the message: it
// is not sent, and the program lives on.
TEST_F(Marshalling, AMalformedPathBreaksTheMessage) {
    MessageWriter out(message_);
    out.Int32(1);
    out.Struct([&] {
        out.String("name");
        out.Path("not a path");
        out.Int32(2);  // skipped, and the close that follows too
    });
    out.Int32(3);
    EXPECT_FALSE(out.Ok());
    EXPECT_FALSE(MessageWriter::Sendable(message_, "test"));
}

TEST_F(Marshalling, ContainersDeeperThanAnyReplyBreakTheMessage) {
    MessageWriter out(message_);
    std::function<void(int)> nest = [&](int depth) {
        if (depth == 0) {
            out.Int32(0);
            return;
        }
        out.Struct([&] { nest(depth - 1); });
    };
    nest(40);
    EXPECT_FALSE(out.Ok());
    EXPECT_FALSE(MessageWriter::Sendable(message_, "test"));
}

TEST_F(Marshalling, NoMessageIsNeverSendable) {
    MessageWriter out(nullptr);
    out.String("x");
    out.Array("s", [&] { out.String("y"); });
    EXPECT_FALSE(out.Ok());
    EXPECT_FALSE(MessageWriter::Sendable(nullptr, "test"));
}

// A client's arguments of other types than asked for read as false and
// leave the reader in place.
TEST_F(Marshalling, TheReaderRefusesWhatIsNotThere) {
    {
        MessageWriter out(message_);
        out.Int32(5);
        out.Array("s", [] {});
    }
    MessageReader in(message_);
    std::string text;
    uint32_t unsigned_number = 0;
    bool flag = false;
    MessageReader inside;
    EXPECT_FALSE(in.String(&text));
    EXPECT_FALSE(in.Uint32(&unsigned_number));
    EXPECT_FALSE(in.Bool(&flag));
    EXPECT_FALSE(in.Enter(&inside));  // an int is no container
    int32_t number = 0;
    ASSERT_TRUE(in.Int32(&number));
    EXPECT_EQ(number, 5);
    MessageReader empty;
    ASSERT_TRUE(in.Enter(&empty));
    EXPECT_TRUE(empty.AtEnd());
    EXPECT_FALSE(empty.String(&text));
    EXPECT_FALSE(empty.Enter(&inside));
    empty.Skip();
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.Int32(&number));
    in.Skip();
    EXPECT_TRUE(in.AtEnd());
}

TEST_F(Marshalling, AMessageWithoutArgumentsOrNoneAtAllReadsNothing) {
    MessageReader in(message_);
    int32_t number = 0;
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.Int32(&number));
    MessageReader none(nullptr);
    EXPECT_TRUE(none.AtEnd());
    EXPECT_FALSE(none.Int32(&number));
}

// Bytes off the wire that are no message never become one to read.
TEST_F(Marshalling, CorruptWireBytesAreRefusedByLibdbus) {
    {
        MessageWriter out(message_);
        out.String("hello");
    }
    char* bytes = nullptr;
    int length = 0;
    ASSERT_TRUE(dbus_message_marshal(message_, &bytes, &length));
    std::string wire(bytes, static_cast<size_t>(length));
    dbus_free(bytes);
    for (size_t at : {size_t{0}, size_t{3}, wire.size() / 2, wire.size() - 3}) {
        std::string corrupt = wire;
        corrupt[at] = static_cast<char>(corrupt[at] ^ 0xFF);
        DBusError error;
        dbus_error_init(&error);
        DBusMessage* read =
            dbus_message_demarshal(corrupt.data(), static_cast<int>(corrupt.size()), &error);
        dbus_error_free(&error);
        if (read == nullptr) continue;
        // Whatever libdbus accepts must read safely.
        MessageReader in(read);
        std::string text;
        in.String(&text);
        dbus_message_unref(read);
    }
}

}  // namespace
}  // namespace kit::a11y
