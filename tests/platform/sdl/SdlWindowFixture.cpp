/*
 * Drives a kit program from outside, as a user would, with X command-line tools against an Xvfb
 * server. SetUp starts the server, Launch starts the demo and returns its window id as text, and
 * that id is handed to the later calls for geometry, clicks and closing. The helpers share demo_,
 * so Launch must come before FindWindow and CloseAndExpectStatusZero.
 */
#include "SdlWindowFixture.h"

#include <sys/wait.h>

#include <regex>

namespace pentova::testing {

namespace {

// The label is used as a regex, and spaces may follow it: "Width: 200" gives 200. A minus sign is
// kept; a missing label gives -1.
int Field(const std::string& text, const std::string& label) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(label + R"(\s*(-?\d+))"))) return -1;
    return std::stoi(m[1]);
}

}  // namespace

int CountLines(const std::string& text, const std::string& line) {
    int count = 0;
    size_t start = 0;
    // Only text ended by a newline counts as a line, so "a\na" holds the line "a" once.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        if (text.compare(start, end - start, line) == 0) ++count;
    }
    return count;
}

void SdlWindowFixture::SetUp() {
    if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb)";
    std::string error;
    ASSERT_TRUE(xvfb_.Start(&error)) << error;
}

std::string SdlWindowFixture::Launch(std::vector<std::string> args) {
    args.insert(args.begin(), KIT_DEMO);
    demo_ = std::make_unique<ChildProcess>();
    EXPECT_TRUE(demo_->Start(args));
    return FindWindow({});
}

std::string SdlWindowFixture::FindWindow(const std::string& title) {
    // By process, as titles need not be ASCII; the name picks one of its windows.
    std::vector<std::string> search = {"xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                       std::to_string(demo_->Pid())};
    // --all makes xdotool require both the process and the name; by default either match would do.
    if (!title.empty()) search.insert(search.end(), {"--all", "--name", "^" + title + "$"});
    std::string out;
    const int status = ChildProcess::Run(search, &out, kToolTimeoutMs);
    EXPECT_EQ(status, 0) << "no window " << title << " of the demo; it said: " << demo_->Err();
    return out.substr(0, out.find('\n'));
}

std::string SdlWindowFixture::Tool(const std::vector<std::string>& argv) {
    std::string out;
    EXPECT_EQ(ChildProcess::Run(argv, &out, kToolTimeoutMs), 0)
        << argv[0] << (argv.size() > 1 ? " " + argv[1] : "");
    return out;
}

Geometry SdlWindowFixture::GeometryOf(const std::string& window) {
    const std::string info = Tool({"xwininfo", "-id", window});
    return {Field(info, "Absolute upper-left X:"), Field(info, "Absolute upper-left Y:"),
            Field(info, "Width:"), Field(info, "Height:")};
}

std::vector<std::string> SdlWindowFixture::At(const std::string& window, int x, int y) {
    const Geometry g = GeometryOf(window);
    // Coordinates inside the window become screen coordinates, looked up afresh on each call in
    // case the window has moved.
    return {std::to_string(g.x + x), std::to_string(g.y + y)};
}

void SdlWindowFixture::Click(const std::string& window, int x, int y) {
    const auto p = At(window, x, y);
    Tool({"xdotool", "mousemove", p[0], p[1], "click", "1"});
}

void SdlWindowFixture::CloseAndExpectStatusZero(const std::string& window) {
    Tool({WM_DELETE, window});
    int status = 0;
    ASSERT_TRUE(demo_->WaitForExit(kExitTimeoutMs, &status)) << "still running after close";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "wait status " << status << "; stderr: " << demo_->Err();
}

}  // namespace pentova::testing
