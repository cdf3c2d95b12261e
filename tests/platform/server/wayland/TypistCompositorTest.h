#ifndef PENTOVA_TESTS_PLATFORM_SERVER_WAYLAND_TYPISTCOMPOSITORTEST_H
#define PENTOVA_TESTS_PLATFORM_SERVER_WAYLAND_TYPISTCOMPOSITORTEST_H

#include <sys/wait.h>

#include <functional>
#include <string>
#include <vector>

#include "SdlWindowFixture.h"

namespace pentova::testing {

// The kit window demo under a private compositor that types through a helper
// (Server: Installed, Start, Key, ClientEnv). Such a compositor gives a new
// window the focus once it is shown, which nothing outside can see: keys
// meant for a window are sent again until it answers.
template <class Server>
class TypistCompositorTest : public ::testing::Test {
protected:
    static constexpr int kAnswerMs = 300;  // how long one key is given before it is sent again

    explicit TypistCompositorTest(const char* keys_helper) : keys_helper_(keys_helper) {}

    void SetUp() override {
        std::string why;
        if (!Server::Installed(keys_helper_, &why)) GTEST_SKIP() << why;
        ASSERT_TRUE(server_.Start(keys_helper_, &why)) << why;
    }

    // Sends the keys until the demo prints the line (count times in all).
    bool Until(const std::vector<std::string>& keys, const std::string& line, int count) {
        for (int waited = 0; waited < kToolTimeoutMs; waited += kAnswerMs) {
            for (const std::string& key : keys) {
                if (!server_.Key(key)) return false;
            }
            if (demo_.WaitForLines(line, count, kAnswerMs)) return true;
        }
        return false;
    }

    // The first-frame switch ends the program once the compositor has shown it.
    void ExpectFirstFrameThenExit() {
        ChildProcess first;
        ChildProcess::Env env = server_.ClientEnv();
        env.set.push_back("KIT_EXIT_AFTER_FIRST_FRAME=1");
        ASSERT_TRUE(first.Start({KIT_DEMO}, env));
        int status = 0;
        ASSERT_TRUE(first.WaitForExit(kExitTimeoutMs, &status)) << "no frame was ever shown";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "wait status " << status << "; stderr: " << first.Err();
    }

    // Closes the demo again until it exits, with status 0.
    void CloseUntilExit(const std::function<bool()>& close, const std::string& never) {
        for (int waited = 0; waited < kToolTimeoutMs; waited += kAnswerMs) {
            ASSERT_TRUE(close());
            int status = 0;
            if (!demo_.WaitForExit(kAnswerMs, &status)) continue;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "wait status " << status << "; stderr: " << demo_.Err();
            return;
        }
        FAIL() << never << demo_.Out();
    }

    const char* keys_helper_;
    Server server_;
    ChildProcess demo_;
};

}  // namespace pentova::testing

#endif
