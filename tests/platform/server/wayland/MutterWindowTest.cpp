// The kit window demo on the Wayland driver under GNOME's mutter (headless,
// one virtual monitor, a private session bus), which leaves decorations to
// the client. Keys go in through mutter's RemoteDesktop interface. mutter
// gives a new window the focus once it is shown, which nothing outside can
// see: keys meant for a window are sent again until it answers.
#include <sys/wait.h>

#include <string>

#include "SdlWindowFixture.h"
#include "tests/support/mutter/MutterServer.h"

namespace pentova::testing {
namespace {

constexpr int kAnswerMs = 300;  // how long one key is given before it is sent again

class MutterWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!MutterServer::Installed(MUTTER_KEYS, &why)) GTEST_SKIP() << why;
        ASSERT_TRUE(mutter_.Start(MUTTER_KEYS, &why)) << why;
    }

    // Sends the keys until the demo prints the line (count times in all).
    bool Until(const std::vector<std::string>& keys, const std::string& line, int count) {
        for (int waited = 0; waited < kToolTimeoutMs; waited += kAnswerMs) {
            for (const std::string& key : keys) {
                if (!mutter_.Key(key)) return false;
            }
            if (demo_.WaitForLines(line, count, kAnswerMs)) return true;
        }
        return false;
    }

    MutterServer mutter_;
    ChildProcess demo_;
};

TEST_F(MutterWindowTest, TheFirstFrameIsShownAndAFixedWindowTakesKeysAndItsAlertToo) {
    {
        // The first-frame switch ends the program once mutter has shown it.
        ChildProcess first;
        ChildProcess::Env env = mutter_.ClientEnv();
        env.set.push_back("KIT_EXIT_AFTER_FIRST_FRAME=1");
        ASSERT_TRUE(first.Start({KIT_DEMO}, env));
        int status = 0;
        ASSERT_TRUE(first.WaitForExit(kExitTimeoutMs, &status)) << "no frame was ever shown";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "wait status " << status << "; stderr: " << first.Err();
    }
    ASSERT_TRUE(demo_.Start({KIT_DEMO, "--alert"}, mutter_.ClientEnv()));
    ASSERT_TRUE(Until({"Return"}, "invoked", 1)) << demo_.Err();
    // Escape to the window under the alert is dropped, so it may be sent again.
    ASSERT_TRUE(Until({"Escape"}, "alert 0", 1)) << demo_.Out();
    // mutter's close shortcut, once the window has the focus back.
    for (int waited = 0; waited < kToolTimeoutMs; waited += kAnswerMs) {
        ASSERT_TRUE(mutter_.Key("+Alt_L") && mutter_.Key("F4") && mutter_.Key("-Alt_L"));
        int status = 0;
        if (!demo_.WaitForExit(kAnswerMs, &status)) continue;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "wait status " << status << "; stderr: " << demo_.Err();
        return;
    }
    FAIL() << "Alt+F4 never closed it: " << demo_.Out();
}

}  // namespace
}  // namespace pentova::testing
