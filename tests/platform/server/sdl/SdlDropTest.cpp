// XDND's own cases: one file from another X client, and a text drop that is
// no file. Several files on every desktop: tests/platform/server/desktop.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SdlWindowFixture.h"

namespace pentova::testing {
namespace {

constexpr int kDropX = 150, kDropY = 150;  // window point the files are released over

class SdlDropTest : public SdlWindowFixture {
protected:
    void SetUp() override {
        SdlWindowFixture::SetUp();
        char pattern[] = "/tmp/kit-drop-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    std::string MakeFile(const std::string& name) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path) << name << '\n';
        return path;
    }

    std::string dir_;
};

struct DropCase {
    const char* name;
    std::vector<std::string> files;
    bool text_only;
};

TEST_F(SdlDropTest, DroppedFilesArriveAsOneRefsMessage) {
    const DropCase cases[] = {
        {"one file", {"notes.txt"}, false},
        {"plain text is not a file", {"notes.txt"}, true},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> paths;
        for (const std::string& f : c.files) paths.push_back(MakeFile(f));
        const std::string window = Launch();
        ASSERT_FALSE(window.empty());
        const auto at = At(window, kDropX, kDropY);
        std::vector<std::string> drag = {XDND_DRAG};
        if (c.text_only) drag.push_back("--text");
        drag.insert(drag.end(), {window, at[0], at[1]});
        drag.insert(drag.end(), paths.begin(), paths.end());
        Tool(drag);  // returns once the window has taken the drop

        const std::string header = "refs " + std::to_string(paths.size());
        if (!c.text_only) {
            EXPECT_TRUE(demo_->WaitForLine(header, kToolTimeoutMs));
        }
        CloseAndExpectStatusZero(window);
        if (c.text_only) {
            EXPECT_EQ(demo_->Out().find("refs"), std::string::npos) << demo_->Out();
            continue;
        }
        std::string expected = header + "\n";
        for (const std::string& p : paths) expected += "ref " + p + "\n";
        EXPECT_EQ(demo_->Out(), expected);
    }
}

}  // namespace
}  // namespace pentova::testing
