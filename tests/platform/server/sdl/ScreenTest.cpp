// Screens unlike the usual desktop's: too few colours to draw on, too small
// for a window's place.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "SdlWindowFixture.h"

namespace pentova::testing {
namespace {

constexpr const char* kEightBitScreen = "640x480x8";

class EightBitScreenTest : public SdlWindowFixture {
protected:
    EightBitScreenTest() { screen_ = kEightBitScreen; }
};

// Neither driver can draw there: whichever is tried says what the screen
// lacks, once, and none sends the user to the other.
TEST_F(EightBitScreenTest, TheProgramSaysWhatTheScreenLacksInOneLine) {
    const std::string expected = "kit_window_demo: the screen at DISPLAY=" + xvfb_.Display() +
                                 " has 8-bit colour and windows need true colour of 15 bits or "
                                 "more; start the X server with a 24-bit screen (Xvfb: -screen 0 "
                                 "1280x1024x24)\n";
    const struct {
        const char* name;
        ChildProcess::Env env;
    } cases[] = {{"the driver asked for", {}}, {"the automatic choice", {{}, {"KIT_DRIVER"}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChildProcess demo;
        ASSERT_TRUE(demo.Start({KIT_DEMO}, c.env));
        int status = 0;
        ASSERT_TRUE(demo.WaitForExit(kExitTimeoutMs, &status)) << "still running";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
        EXPECT_EQ(demo.Err(), expected);
    }
}

}  // namespace
}  // namespace pentova::testing
