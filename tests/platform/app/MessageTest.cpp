// BMessage: the field table, copies and the results callers rely on.

#include <AppDefs.h>
#include <Message.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "ScratchDir.h"

namespace {

// Gives each test three refs to differently named files, in the order one, two, three, so refs_[i]
// is both the source and the expected value. A failed ASSERT in SetUp keeps the test body from
// running with fewer refs.
class MessageRefs : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"one.txt", "two.txt", "three.txt"}) {
            entry_ref ref;
            ASSERT_EQ(dir_.Ref(name, &ref), B_OK);
            refs_.push_back(ref);
        }
    }
    ScratchDir dir_;
    std::vector<entry_ref> refs_;
};

TEST_F(MessageRefs, SeveralRefsUnderOneNameKeepTheirOrder) {
    BMessage message(B_REFS_RECEIVED);
    // Repeated adds under one name must extend one field, which the count of 3 below confirms.
    for (const entry_ref& ref : refs_) ASSERT_EQ(message.AddRef("refs", &ref), B_OK);

    type_code type = 0;
    int32 count = 0;
    ASSERT_EQ(message.GetInfo("refs", &type, &count), B_OK);
    EXPECT_EQ(type, B_REF_TYPE);
    EXPECT_EQ(count, 3);
    for (int32 i = 0; i < 3; ++i) {
        entry_ref found;
        ASSERT_EQ(message.FindRef("refs", i, &found), B_OK);
        EXPECT_EQ(found, refs_[i]);
        // name is a char pointer, so the text is compared rather than the address.
        EXPECT_STREQ(found.name, refs_[i].name);
    }
    // Without an index, FindRef must give the first value, the same as index 0.
    entry_ref first;
    ASSERT_EQ(message.FindRef("refs", &first), B_OK);
    EXPECT_EQ(first, refs_[0]);
}

TEST_F(MessageRefs, FindFailuresLeaveTheOutputAlone) {
    BMessage message(1);
    message.AddRef("refs", &refs_[0]);
    message.AddInt32("count", 7);

    struct Case {
        const char* name;
        int32 index;
        status_t expected;
    };
    // The message holds one ref, so index 1 is just past the end and -1 lies before the start. A
    // null name counts as not found here, while adding under a null name gives B_BAD_VALUE.
    const Case cases[] = {
        {"missing", 0, B_NAME_NOT_FOUND}, {"count", 0, B_BAD_TYPE},  // a field of another type
        {"refs", 1, B_BAD_INDEX},         {"refs", -1, B_BAD_INDEX}, {nullptr, 0, B_NAME_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        // Starts as a ref that is not in the message, so any write to the output shows, even one
        // that stores refs_[0].
        entry_ref out = refs_[2];
        EXPECT_EQ(message.FindRef(c.name, c.index, &out), c.expected);
        EXPECT_EQ(out, refs_[2]);
    }
}

// Changes each message after it is copied and then checks all of them: original keeps one ref,
// copy has two, and assigned has none. Shared field storage would make these counts run together.
TEST_F(MessageRefs, CopiesAreIndependent) {
    constexpr uint32 kData = 0x44415441;  // 'DATA'
    BMessage original(kData);
    original.AddRef("refs", &refs_[0]);
    BMessage copy(original);
    copy.AddRef("refs", &refs_[1]);
    copy.what = 5;
    BMessage assigned;
    assigned = copy;
    // "refs" is the only field, so removing it empties the message, but the what code 5 taken over
    // by assignment must stay.
    assigned.RemoveName("refs");

    int32 count = 0;
    // The type is not wanted here; GetInfo must accept null for it and still fill in the count.
    original.GetInfo("refs", nullptr, &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(original.what, kData);
    copy.GetInfo("refs", nullptr, &count);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(assigned.IsEmpty());
    EXPECT_EQ(assigned.what, 5u);
    // The copy owns its names: the original's ref outlives the copy.
    { BMessage temporary(original); }
    entry_ref found;
    ASSERT_EQ(original.FindRef("refs", &found), B_OK);
    EXPECT_STREQ(found.name, "one.txt");
}

// Stores one value of each type under its own name, then reads them all back from the same
// message, so a field that disturbs another shows as well.
TEST(Message, EveryTypeRoundTrips) {
    BMessage message(B_MOUSE_DOWN);
    ASSERT_EQ(message.AddString("text", "hello"), B_OK);
    ASSERT_EQ(message.AddInt8("byte", 10), B_OK);
    ASSERT_EQ(message.AddInt32("buttons", 1), B_OK);
    ASSERT_EQ(message.AddInt64("when", 1234567890123LL), B_OK);
    ASSERT_EQ(message.AddBool("flag", true), B_OK);
    ASSERT_EQ(message.AddFloat("ratio", 0.5f), B_OK);
    ASSERT_EQ(message.AddPoint("where", BPoint(3, 4)), B_OK);
    ASSERT_EQ(message.AddRect("frame", BRect(1, 2, 3, 4)), B_OK);

    const char* text = nullptr;
    // The numbers and the flag start at values other than those stored, so a Find that returns
    // B_OK without writing fails the comparison.
    int8 byte = 0;
    int32 buttons = 0;
    int64 when = 0;
    bool flag = false;
    float ratio = 0;
    BPoint where;
    BRect frame;
    EXPECT_EQ(message.FindString("text", &text), B_OK);
    EXPECT_STREQ(text, "hello");
    EXPECT_EQ(message.FindInt8("byte", &byte), B_OK);
    EXPECT_EQ(byte, 10);
    EXPECT_EQ(message.FindInt32("buttons", &buttons), B_OK);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(message.FindInt64("when", &when), B_OK);
    // Larger than 32 bits can hold, so a value cut to int32 on the way would not match.
    EXPECT_EQ(when, 1234567890123LL);
    EXPECT_EQ(message.FindBool("flag", &flag), B_OK);
    EXPECT_TRUE(flag);
    EXPECT_EQ(message.FindFloat("ratio", &ratio), B_OK);
    // 0.5 is exact in binary, so plain equality is right here.
    EXPECT_EQ(ratio, 0.5f);
    EXPECT_EQ(message.FindPoint("where", &where), B_OK);
    EXPECT_EQ(where, BPoint(3, 4));
    EXPECT_EQ(message.FindRect("frame", &frame), B_OK);
    EXPECT_EQ(frame, BRect(1, 2, 3, 4));

    // Each Find on a field of another type reports the mismatch.
    EXPECT_EQ(message.FindInt32("text", &buttons), B_BAD_TYPE);
    EXPECT_EQ(message.FindString("buttons", &text), B_BAD_TYPE);
    EXPECT_EQ(message.FindPoint("frame", &where), B_BAD_TYPE);
}

TEST(Message, ANameKeepsOneType) {
    BMessage message;
    ASSERT_EQ(message.AddInt32("value", 1), B_OK);
    // The first add fixes the type of the name. A later add of another type must fail and leave
    // the stored value in place, hence the count of 1 below.
    EXPECT_EQ(message.AddString("value", "two"), B_BAD_TYPE);
    int32 count = 0;
    message.GetInfo("value", nullptr, &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(message.AddString(nullptr, "x"), B_BAD_VALUE);
    // The cast makes the argument a null const char*, so this tests a missing value under a valid
    // name.
    EXPECT_EQ(message.AddString("x", static_cast<const char*>(nullptr)), B_BAD_VALUE);
}

TEST(Message, FieldsAreListedByTypeInTheOrderAdded) {
    BMessage message;
    message.AddInt32("a", 1);
    message.AddString("b", "x");
    message.AddInt32("c", 2);
    message.AddInt32("c", 3);

    // Names are counted, not values: "c" holds two numbers but counts once, giving three names in
    // all and two of type int32.
    EXPECT_EQ(message.CountNames(B_ANY_TYPE), 3);
    EXPECT_EQ(message.CountNames(B_INT32_TYPE), 2);
    EXPECT_EQ(message.CountNames(B_REF_TYPE), 0);

    struct Case {
        type_code type;
        int32 index;
        status_t status;
        const char* name;
        int32 count;
    };
    // The index runs over the fields of the asked type only. Index 1 is "c" among the int32 fields
    // but "b" among all of them. An index past the last match gives B_BAD_INDEX, while a type with
    // no field at all gives B_BAD_TYPE.
    const Case cases[] = {
        {B_INT32_TYPE, 0, B_OK, "a", 1},         {B_INT32_TYPE, 1, B_OK, "c", 2},
        {B_ANY_TYPE, 1, B_OK, "b", 1},           {B_INT32_TYPE, 2, B_BAD_INDEX, nullptr, 0},
        {B_REF_TYPE, 0, B_BAD_TYPE, nullptr, 0},
    };
    for (const Case& c : cases) {
        char* name = nullptr;
        type_code type = 0;
        int32 count = 0;
        EXPECT_EQ(message.GetInfo(c.type, c.index, &name, &type, &count), c.status);
        // The failing rows have no name or count to compare; their status is the whole check.
        if (c.status != B_OK) continue;
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(count, c.count);
    }

    EXPECT_EQ(message.RemoveName("b"), B_OK);
    EXPECT_EQ(message.RemoveName("b"), B_NAME_NOT_FOUND);
    EXPECT_EQ(message.CountNames(B_ANY_TYPE), 2);
    message.MakeEmpty();
    EXPECT_TRUE(message.IsEmpty());
}

}  // namespace
