// PNG files and the reference-image comparison used by the project's tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "ImageCompare.h"
#include "Png.h"

namespace kit::render {
namespace {

namespace fs = std::filesystem;

void Put(Image* s, int x, int y, uint32_t argb) { s->Row(y)[x] = argb; }
uint32_t Get(Image* s, int x, int y) { return s->At(x, y); }

// Opaque grey, 219 (0xDB) in each colour channel, so the differences in the cases below can be
// read off the hex values directly.
ImagePtr Grey(int w, int h) {
    ImagePtr s = NewImage(w, h);
    s->Fill(0xFFDBDBDB);
    return s;
}

// Gives each test its own scratch directory. The test's name and the process id are both in the
// directory name, so tests running in parallel processes do not overwrite each other's PNGs.
class ImageFiles : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kit_render_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(getpid()));
        fs::create_directories(dir_);
        // A value inherited from the shell would put MatchesReference in update mode, and the
        // mismatch tests would then see their images accepted.
        unsetenv(ImageCompare::kUpdateVariable);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a value set by one test would otherwise
        // outlast it.
        unsetenv(ImageCompare::kUpdateVariable);
        fs::remove_all(dir_);
    }
    // Only joins the names: a subdirectory in name is not created here.
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST(ImageCompare, ToleranceAndBudget) {
    struct Case {
        uint32_t changed;  // the new value of pixel (1, 1) and, when twice, (2, 2)
        bool twice;
        ImageCompare::Options options;
        bool match;
        size_t differing;
    };
    for (Case c :
         {Case{0xFFDBDBDB, false, {0, 0}, true, 0}, Case{0xFFDBDBE3, false, {8, 0}, true, 0},
          Case{0xFFDBDBE4, false, {8, 0}, false, 1}, Case{0xFFDBDBE4, true, {8, 1}, false, 2},
          Case{0xFFDBDBE4, true, {8, 2}, true, 2}, Case{0x00DBDBDB, false, {8, 0}, false, 1}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.changed << " twice " << c.twice);
        ImagePtr a = Grey(4, 4), b = Grey(4, 4);
        Put(b.get(), 1, 1, c.changed);
        if (c.twice) Put(b.get(), 2, 2, c.changed);
        std::string message;
        ImageCompare::Difference d;
        const status_t status = ImageCompare::Compare(a.get(), b.get(), c.options, &message, &d);
        EXPECT_EQ(status, c.match ? B_OK : B_MISMATCHED_VALUES);
        EXPECT_EQ(d.differing, c.differing);
        EXPECT_EQ(message.empty(), c.match);
    }
    std::string sized;
    EXPECT_EQ(ImageCompare::Compare(Grey(4, 4).get(), Grey(4, 5).get(), {255, 1000}, &sized),
              B_MISMATCHED_VALUES);
    EXPECT_NE(sized.find("4x4"), std::string::npos);
    EXPECT_EQ(ImageCompare::Compare(nullptr, Grey(4, 4).get(), {}, &sized), B_BAD_VALUE);
}

TEST_F(ImageFiles, PngRoundTripAndErrors) {
    ImagePtr s = Grey(5, 3);
    Put(s.get(), 4, 2, 0xFF102030);
    std::string error;
    ASSERT_EQ(SavePng(s.get(), Path("a.png"), &error), B_OK) << error;
    ImagePtr back;
    ASSERT_EQ(LoadPng(Path("a.png"), &back, &error), B_OK) << error;
    EXPECT_EQ(ImageCompare::Compare(s.get(), back.get(), {}, &error), B_OK) << error;

    ImagePtr missing;
    EXPECT_EQ(LoadPng(Path("missing.png"), &missing, &error), B_IO_ERROR);
    EXPECT_FALSE(missing);
    EXPECT_NE(error.find(Path("missing.png")), std::string::npos);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(SavePng(s.get(), Path("no/such/dir/a.png"), &error), B_IO_ERROR);
    EXPECT_NE(error.find("no/such/dir/a.png"), std::string::npos);
    EXPECT_EQ(SavePng(nullptr, Path("b.png"), &error), B_BAD_VALUE);
}

TEST_F(ImageFiles, MismatchWritesADiffImage) {
    ImagePtr reference = Grey(6, 6), actual = Grey(6, 6);
    std::string error;
    ASSERT_EQ(SavePng(reference.get(), Path("ref.png"), &error), B_OK);
    Put(actual.get(), 3, 2, 0xFF000000);
    std::string message;
    EXPECT_EQ(ImageCompare::CheckReference(actual.get(), Path("ref.png"), Path("out/actual.png"),
                                           {4, 0}, &message),
              B_MISMATCHED_VALUES);
    EXPECT_NE(message.find(Path("out/actual.png")), std::string::npos) << message;
    EXPECT_NE(message.find(Path("ref.png")), std::string::npos) << message;
    std::string diff_path = ImageCompare::DiffPath(Path("out/actual.png"));
    EXPECT_EQ(diff_path, Path("out/actual.diff.png"));
    EXPECT_NE(message.find(diff_path), std::string::npos) << message;
    ImagePtr diff;
    ASSERT_EQ(LoadPng(diff_path, &diff, &error), B_OK) << error;
    EXPECT_EQ(Get(diff.get(), 3, 2), 0xFFFF0000u) << "difference in red";
    uint32_t dimmed = Get(diff.get(), 0, 0);
    EXPECT_LT(dimmed & 0xFF, 0xDBu) << "the rest dimmed";
    EXPECT_GT(dimmed & 0xFF, 0u) << "but still visible";
    EXPECT_TRUE(fs::exists(Path("out/actual.png")));

    // Within the budget it matches and writes no diff.
    fs::remove(diff_path);
    EXPECT_EQ(ImageCompare::CheckReference(actual.get(), Path("ref.png"), Path("out/actual.png"),
                                           {4, 1}, &message),
              B_OK)
        << message;
    EXPECT_FALSE(fs::exists(diff_path));
}

TEST_F(ImageFiles, MissingReferenceSaysHowToCreateIt) {
    ImagePtr actual = Grey(3, 3);
    std::string message;
    EXPECT_NE(ImageCompare::CheckReference(actual.get(), Path("none.png"), Path("actual.png"), {},
                                           &message),
              B_OK);
    EXPECT_NE(message.find("KIT_UPDATE_REFERENCES=1"), std::string::npos) << message;
    EXPECT_NE(message.find(Path("none.png")), std::string::npos) << message;
}

TEST_F(ImageFiles, UpdateModeRewritesTheReference) {
    ImagePtr old_ref = Grey(3, 3), actual = Grey(3, 3);
    Put(actual.get(), 1, 1, 0xFF0000FF);
    std::string error, message;
    fs::create_directories(dir_ / "refs");
    ASSERT_EQ(SavePng(old_ref.get(), Path("refs/r.png"), &error), B_OK) << error;
    setenv(ImageCompare::kUpdateVariable, "1", 1);
    EXPECT_EQ(ImageCompare::CheckReference(actual.get(), Path("refs/r.png"), Path("actual.png"), {},
                                           &message),
              B_OK)
        << message;
    unsetenv(ImageCompare::kUpdateVariable);
    EXPECT_EQ(ImageCompare::CheckReference(actual.get(), Path("refs/r.png"), Path("actual.png"), {},
                                           &message),
              B_OK)
        << message;
}

}  // namespace
}  // namespace kit::render
