// The kit window demo on the Wayland driver under GNOME's mutter (headless,
// one virtual monitor, a private session bus), which leaves decorations to
// the client. Keys go in through mutter's RemoteDesktop interface.
#include <string>

#include "TypistCompositorTest.h"
#include "tests/support/mutter/MutterServer.h"

namespace pentova::testing {
namespace {

class MutterWindowTest : public TypistCompositorTest<MutterServer> {
protected:
    MutterWindowTest() : TypistCompositorTest(MUTTER_KEYS) {}
};

TEST_F(MutterWindowTest, TheFirstFrameIsShownAndAFixedWindowTakesKeysAndItsAlertToo) {
    ASSERT_NO_FATAL_FAILURE(ExpectFirstFrameThenExit());
    ASSERT_TRUE(demo_.Start({KIT_DEMO, "--alert"}, server_.ClientEnv()));
    ASSERT_TRUE(Until({"Return"}, "invoked", 1)) << demo_.Err();
    // Escape to the window under the alert is dropped, so it may be sent again.
    ASSERT_TRUE(Until({"Escape"}, "alert 0", 1)) << demo_.Out();
    // mutter's close shortcut, once the window has the focus back.
    CloseUntilExit(
        [this] { return server_.Key("+Alt_L") && server_.Key("F4") && server_.Key("-Alt_L"); },
        "Alt+F4 never closed it: ");
}

}  // namespace
}  // namespace pentova::testing
