#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "ScriptedRand.h"
#include "dice.h"

namespace {

constexpr int kRows = 3;
constexpr int kRowLength = 7;
constexpr int kManyRolls = 10;

class DiceTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptedRand::Reset(); }
};

// A raw generator value and the face it must give.
struct DrawCase {
    int value;
    int32_t face;
};

// Faces are the generator's value modulo 6 plus 1, whatever the value's size.
const DrawCase kDrawCases[] = {
    {0, 1}, {1, 2}, {5, 6}, {6, 1}, {11, 6}, {13, 2}, {INT_MAX - 1, 1}, {INT_MAX, 2},
};

TEST_F(DiceTest, FaceIsGeneratorValueModuloSixPlusOne) {
    for (const DrawCase& c : kDrawCases) {
        SCOPED_TRACE("value " + std::to_string(c.value));
        ScriptedRand::Reset();
        // The constructor takes this value. For 11 the face is 11 % 6 + 1 = 6, and for INT_MAX,
        // whose remainder is 1, it is 2.
        ScriptedRand::PushValues({c.value});
        dice d;
        EXPECT_EQ(ScriptedRand::Draws(), 1);
        EXPECT_EQ(d.get_value(), c.face);
        EXPECT_FALSE(d.get_hold());

        // The same value through roll gives the same face.
        ScriptedRand::PushValues({c.value});
        EXPECT_EQ(d.roll(), c.face);
        EXPECT_EQ(ScriptedRand::Draws(), 2);
    }
}

TEST_F(DiceTest, FreeDieRollReturnsTheNewFace) {
    // The 2 goes to the constructor, then the two rolls take 5 and 3 in that order.
    ScriptedRand::PushFaces({2, 5, 3});
    dice d;
    EXPECT_EQ(d.roll(), 5);
    EXPECT_EQ(d.get_value(), 5);
    EXPECT_EQ(d.roll(), 3);
    EXPECT_EQ(d.get_value(), 3);
    EXPECT_EQ(ScriptedRand::Draws(), 3);
}

TEST_F(DiceTest, HeldDieKeepsItsFaceAndTakesNoValue) {
    ScriptedRand::PushFaces({4});
    dice d;
    d.hold();
    for (int i = 0; i < kManyRolls; ++i) {
        // Queues one more face per round that the held die must leave alone. After ten rounds the
        // draw count is still 1, from the constructor.
        ScriptedRand::PushFaces({1});
        EXPECT_EQ(d.roll(), 4);
    }
    EXPECT_EQ(d.get_value(), 4);
    EXPECT_EQ(ScriptedRand::Draws(), 1);

    // Freed again, it takes the first value still queued.
    d.hold();
    EXPECT_EQ(d.roll(), 1);
    EXPECT_EQ(ScriptedRand::Draws(), 2);
}

// hold() flips the flag, while set_hold() assigns it whatever it was before.
enum class HoldOp { kToggle, kToggleTwice, kSetTrue, kSetFalse };

struct HoldCase {
    const char* name;
    bool start;
    HoldOp op;
    bool expected;
};

// Runs each operation from both starting states, so a toggle that merely set the flag, or a setter
// that toggled, fails at least one row.
const HoldCase kHoldCases[] = {
    {"toggle free", false, HoldOp::kToggle, true},
    {"toggle held", true, HoldOp::kToggle, false},
    {"toggle free twice", false, HoldOp::kToggleTwice, false},
    {"toggle held twice", true, HoldOp::kToggleTwice, true},
    {"set true on held", true, HoldOp::kSetTrue, true},
    {"set true on free", false, HoldOp::kSetTrue, true},
    {"set false on free", false, HoldOp::kSetFalse, false},
    {"set false on held", true, HoldOp::kSetFalse, false},
};

TEST_F(DiceTest, HoldOperations) {
    for (const HoldCase& c : kHoldCases) {
        SCOPED_TRACE(c.name);
        dice d;
        d.set_hold(c.start);
        switch (c.op) {
            case HoldOp::kToggle:
                d.hold();
                break;
            case HoldOp::kToggleTwice:
                d.hold();
                d.hold();
                break;
            case HoldOp::kSetTrue:
                d.set_hold(true);
                break;
            case HoldOp::kSetFalse:
                d.set_hold(false);
                break;
        }
        EXPECT_EQ(d.get_hold(), c.expected);
        const int32_t face = d.get_value();
        // Checks the flag by its effect as well: a held die draws nothing and a free one draws
        // once.
        const int64_t before = ScriptedRand::Draws();
        d.roll();
        EXPECT_EQ(ScriptedRand::Draws() - before, c.expected ? 0 : 1);
        // The face is compared for a held die alone, since a free die may happen to draw the face
        // it already had.
        if (c.expected) {
            EXPECT_EQ(d.get_value(), face);
        }
    }
}

struct ImageCase {
    int face;
    const char* rows[kRows];
};

const ImageCase kImages[] = {
    {1, {"       ", "   o   ", "       "}}, {2, {"o      ", "       ", "      o"}},
    {3, {"o      ", "   o   ", "      o"}}, {4, {"o     o", "       ", "o     o"}},
    {5, {"o     o", "   o   ", "o     o"}}, {6, {"o     o", "o     o", "o     o"}},
};

TEST_F(DiceTest, ImageRowsOfEveryFace) {
    for (const ImageCase& c : kImages) {
        SCOPED_TRACE("face " + std::to_string(c.face));
        ScriptedRand::PushFaces({c.face});
        const dice d;
        const char* rows[kRows] = {};
        d.get_image(rows);
        // A face no die holds, for a view that shows a past position, is drawn the same.
        const char* drawn[kRows] = {};
        face_image(c.face, drawn);
        for (int r = 0; r < kRows; ++r) {
            ASSERT_NE(rows[r], nullptr);
            EXPECT_EQ(std::strlen(rows[r]), static_cast<size_t>(kRowLength)) << "row " << r;
            EXPECT_STREQ(rows[r], c.rows[r]) << "row " << r;
            EXPECT_EQ(drawn[r], rows[r]) << "row " << r;
        }
    }
    const char* blank[kRows] = {};
    for (int outside : {0, 7, -1}) {
        face_image(outside, blank);
        for (const char* row : blank) EXPECT_STREQ(row, "       ") << "face " << outside;
    }
}

TEST_F(DiceTest, ImageRowsAreSharedConstantsThatOutliveTheDie) {
    const char* six[kRows] = {};
    const char* one[kRows] = {};
    const char* three[kRows] = {};
    {
        ScriptedRand::PushFaces({6, 1, 3});
        // The declarators are initialized from left to right, so a shows 6, b shows 1 and c shows
        // 3.
        dice a, b, c;
        a.get_image(six);
        b.get_image(one);
        c.get_image(three);
        // The die changes face and goes away; the rows handed out stay as they were.
        ScriptedRand::PushFaces({2});
        a.roll();
    }
    // EXPECT_EQ on these pointers compares addresses, so equal rows must be one and the same
    // string, within a face and between faces. EXPECT_STREQ compares the text.
    EXPECT_EQ(six[0], six[1]);
    EXPECT_EQ(six[1], six[2]);
    EXPECT_STREQ(six[0], "o     o");
    EXPECT_EQ(one[1], three[1]);
    EXPECT_EQ(one[0], one[2]);
    EXPECT_STREQ(one[1], "   o   ");
}

}  // namespace
