// The kit window demo on the Wayland driver under KDE's kwin (its virtual
// back end, a private session bus), which decorates windows itself: keys
// through its fake-input protocol, closing through a kwin script as its
// close box would.
#include <string>

#include "TypistCompositorTest.h"
#include "tests/support/kwin/KWinServer.h"

namespace pentova::testing {
namespace {

class KWinWindowTest : public TypistCompositorTest<KWinServer> {
protected:
    KWinWindowTest() : TypistCompositorTest(KWIN_KEYS) {}
};

TEST_F(KWinWindowTest, KeysReachTheWindowAndItsAlertAndKWinsCloseAnswersTheAlertAsEscape) {
    ASSERT_NO_FATAL_FAILURE(ExpectFirstFrameThenExit());
    ASSERT_TRUE(demo_.Start({KIT_DEMO, "--alert"}, server_.ClientEnv()));
    ASSERT_TRUE(Until({"Return"}, "invoked", 1)) << demo_.Err();
    ASSERT_TRUE(Until({"Escape"}, "alert 0", 1)) << demo_.Out();
    ASSERT_TRUE(Until({"Return"}, "invoked", 2)) << demo_.Out();
    // The alert has kwin's close box: closing it answers it as Escape does.
    for (int waited = 0; waited < kToolTimeoutMs && !demo_.WaitForLines("alert 0", 2, kAnswerMs);
         waited += kAnswerMs)
        ASSERT_TRUE(server_.CloseActiveWindow());
    ASSERT_EQ(CountLines(demo_.Out(), "alert 0"), 2) << demo_.Out();
    CloseUntilExit([this] { return server_.CloseActiveWindow(); },
                   "kwin's close never closed it: ");
}

// kwin gives its own frames a minimise button. The alert asks to draw its
// own frame, which has none; minimised all the same, it comes back when its
// window is activated, and the window plays on after it.
TEST_F(KWinWindowTest, AMinimisedAlertComesBackWhenItsWindowIsActivated) {
    ASSERT_TRUE(demo_.Start({KIT_DEMO, "--alert"}, server_.ClientEnv()));
    ASSERT_TRUE(Until({"Return"}, "invoked", 1)) << demo_.Err();
    // The alert has the focus once Escape answers it; only then is the
    // active window the alert.
    ASSERT_TRUE(server_.MinimiseActiveWindow());
    for (int waited = 0; waited < kToolTimeoutMs; waited += kAnswerMs) {
        ASSERT_TRUE(server_.Activate("Kit Window Demo"));
        if (demo_.WaitForLines("alert 0", 1, 0)) break;
        ASSERT_TRUE(server_.Key("Escape"));
        if (demo_.WaitForLines("alert 0", 1, kAnswerMs)) break;
    }
    ASSERT_EQ(CountLines(demo_.Out(), "alert 0"), 1)
        << "the alert never came back: " << demo_.Out();
    ASSERT_TRUE(Until({"Return"}, "invoked", 2)) << "the window answers nothing: " << demo_.Out();
    ASSERT_TRUE(Until({"Escape"}, "alert 0", 2)) << demo_.Out();
    CloseUntilExit([this] { return server_.CloseActiveWindow(); },
                   "kwin's close never closed it: ");
}

}  // namespace
}  // namespace pentova::testing
