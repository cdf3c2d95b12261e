/*
 * Checks key repeat against made-up times counted from one start point, so no test sleeps. Repeats
 * due and the wait until the next are read separately.
 */
#include <gtest/gtest.h>

#include "KeyRepeat.h"

namespace kit::server {
namespace {

using std::chrono::milliseconds;
constexpr uint32_t kKey = 105, kOtherKey = 106;

class KeyRepeatTest : public ::testing::Test {
protected:
    KeyRepeat::Clock::time_point At(int ms) const { return start_ + milliseconds(ms); }

    KeyRepeat repeat_;
    const KeyRepeat::Clock::time_point start_ = KeyRepeat::Clock::now();
};

TEST_F(KeyRepeatTest, RepeatsAfterTheDelayAtTheRate) {
    repeat_.SetRate(25, 600);  // every 40 ms after 600
    repeat_.Press(kKey, At(0));
    struct Step {
        int ms;
        int due;
        int timeout;
    };
    // Rows share one press and run in time order, since a repeat once counted is not due again. At
    // 760 those of 680, 720 and 760 are due, and the next is at 800.
    const Step steps[] = {
        {0, 0, 600},  {599, 0, 1},  {600, 1, 40}, {610, 0, 30},
        {640, 1, 40}, {760, 3, 40},  // late by two: they are counted, the next stays on time
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.ms);
        // Due goes first: at 600 it takes the repeat, leaving 40 ms to wait.
        EXPECT_EQ(repeat_.Due(At(s.ms)), s.due);
        EXPECT_EQ(repeat_.TimeoutMs(At(s.ms)), s.timeout);
    }
}

TEST_F(KeyRepeatTest, OnlyReleasingTheHeldKeyStopsIt) {
    repeat_.SetRate(25, 600);
    repeat_.Press(kKey, At(0));
    repeat_.Release(kOtherKey);
    EXPECT_TRUE(repeat_.Held());
    repeat_.Release(kKey);
    EXPECT_FALSE(repeat_.Held());
    // Still held, the key would have 11 repeats due by now, from 600 to 1000.
    EXPECT_EQ(repeat_.Due(At(1000)), 0);
    EXPECT_EQ(repeat_.TimeoutMs(At(1000)), -1);
}

TEST_F(KeyRepeatTest, ARateOfZeroTurnsRepeatOff) {
    repeat_.Press(kKey, At(0));
    repeat_.SetRate(0, 600);  // said while a key is held, too
    EXPECT_FALSE(repeat_.Held());
    repeat_.Press(kKey, At(0));
    EXPECT_FALSE(repeat_.Held());
    EXPECT_EQ(repeat_.TimeoutMs(At(0)), -1);
}

}  // namespace
}  // namespace kit::server
