// The kit window demo on the Wayland driver under KDE's kwin (its virtual
// back end, a private session bus), which decorates windows itself: keys
// through its fake-input protocol, closing through a kwin script as its
// close box would. kwin gives a new window the focus once it is shown, which
// nothing outside can see: keys meant for a window are sent again until it
// answers.
#include <sys/wait.h>

#include <string>

#include "SdlWindowFixture.h"
#include "tests/support/kwin/KWinServer.h"

namespace pentova::testing {
namespace {

constexpr int kAnswerMs = 300;  // how long one key is given before it is sent again

class KWinWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!KWinServer::Installed(KWIN_KEYS, &why)) GTEST_SKIP() << why;
        ASSERT_TRUE(kwin_.Start(KWIN_KEYS, &why)) << why;
    }

    bool Until(const std::string& key, const std::string& line, int count) {
        for (int waited = 0; waited < kToolTimeoutMs; waited += kAnswerMs) {
            if (!kwin_.Key(key)) return false;
            if (demo_.WaitForLines(line, count, kAnswerMs)) return true;
        }
        return false;
    }

    KWinServer kwin_;
    ChildProcess demo_;
};

TEST_F(KWinWindowTest, KeysReachTheWindowAndItsAlertAndKWinsCloseAnswersTheAlertAsEscape) {
    {
        ChildProcess first;
        ChildProcess::Env env = kwin_.ClientEnv();
        env.set.push_back("KIT_EXIT_AFTER_FIRST_FRAME=1");
        ASSERT_TRUE(first.Start({KIT_DEMO}, env));
        int status = 0;
        ASSERT_TRUE(first.WaitForExit(kExitTimeoutMs, &status)) << "no frame was ever shown";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "wait status " << status << "; stderr: " << first.Err();
    }
    ASSERT_TRUE(demo_.Start({KIT_DEMO, "--alert"}, kwin_.ClientEnv()));
    ASSERT_TRUE(Until("Return", "invoked", 1)) << demo_.Err();
    ASSERT_TRUE(Until("Escape", "alert 0", 1)) << demo_.Out();
    ASSERT_TRUE(Until("Return", "invoked", 2)) << demo_.Out();
    // The alert has kwin's close box: closing it answers it as Escape does.
    for (int waited = 0; waited < kToolTimeoutMs && !demo_.WaitForLines("alert 0", 2, kAnswerMs);
         waited += kAnswerMs)
        ASSERT_TRUE(kwin_.CloseActiveWindow());
    ASSERT_EQ(CountLines(demo_.Out(), "alert 0"), 2) << demo_.Out();
    for (int waited = 0; waited < kToolTimeoutMs; waited += kAnswerMs) {
        ASSERT_TRUE(kwin_.CloseActiveWindow());
        int status = 0;
        if (!demo_.WaitForExit(kAnswerMs, &status)) continue;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "wait status " << status << "; stderr: " << demo_.Err();
        return;
    }
    FAIL() << "kwin's close never closed it: " << demo_.Out();
}

}  // namespace
}  // namespace pentova::testing
