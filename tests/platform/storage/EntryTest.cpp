// entry_ref: made from a path, turned back into one, compared and copied.

#include <Entry.h>
#include <Path.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Gives each test a fresh directory holding sub/file.txt and a symbolic link next to it.
class EntryTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's
        // directories. mkdir refuses an existing directory, so a leftover one stops the test here.
        dir = testing::TempDir() + "kit-entry-" + std::to_string(getpid());
        ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
        ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0700), 0);
        file = dir + "/sub/file.txt";
        FILE* f = fopen(file.c_str(), "w");
        ASSERT_NE(f, nullptr);
        fclose(f);
        // The target is relative to the link's own directory, so it leads to sub/file.txt whatever
        // the working directory is.
        ASSERT_EQ(symlink("file.txt", (dir + "/sub/link").c_str()), 0);
    }
    // Works from the inside out, because rmdir removes only empty directories.
    void TearDown() override {
        unlink((dir + "/sub/link").c_str());
        unlink(file.c_str());
        rmdir((dir + "/sub").c_str());
        rmdir(dir.c_str());
    }
    std::string dir;
    std::string file;
};

TEST_F(EntryTest, RefHoldsTheParentDirectoryAndTheLeaf) {
    entry_ref ref;
    ASSERT_EQ(get_ref_for_path(file.c_str(), &ref), B_OK);
    struct stat parent;
    ASSERT_EQ(stat((dir + "/sub").c_str(), &parent), 0);
    EXPECT_EQ(ref.device, parent.st_dev);
    EXPECT_EQ(ref.directory, parent.st_ino);
    EXPECT_STREQ(ref.name, "file.txt");

    std::string path;
    ASSERT_EQ(kit::PathForRef(ref, &path), B_OK);
    // PathForRef gives the resolved path, so the expected value goes through realpath too; the
    // temporary directory may itself be reached through a link.
    char real[PATH_MAX];
    ASSERT_NE(realpath(file.c_str(), real), nullptr);
    EXPECT_EQ(path, real);
    BPath bpath(&ref);
    ASSERT_EQ(bpath.InitCheck(), B_OK);
    EXPECT_STREQ(bpath.Path(), real);
    EXPECT_STREQ(bpath.Leaf(), "file.txt");
}

TEST_F(EntryTest, PathsOfOneFileGiveEqualRefs) {
    entry_ref plain;
    ASSERT_EQ(get_ref_for_path(file.c_str(), &plain), B_OK);
    const std::string variants[] = {dir + "/sub/../sub/file.txt", dir + "//sub/./file.txt"};
    for (const std::string& variant : variants) {
        entry_ref ref;
        ASSERT_EQ(get_ref_for_path(variant.c_str(), &ref), B_OK) << variant;
        EXPECT_EQ(ref, plain) << variant;
    }
    // The working directory belongs to the whole process, so it is saved and put back. The lookup
    // in between uses EXPECT, not ASSERT, so that a failure there does not skip the way back.
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir((dir + "/sub").c_str()), 0);
    entry_ref relative;
    EXPECT_EQ(get_ref_for_path("file.txt", &relative), B_OK);
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(relative, plain);
}

// Only the directory part is resolved; following the last component would give "file.txt" here.
TEST_F(EntryTest, ALinkIsAnEntryOfItsOwn) {
    entry_ref link;
    ASSERT_EQ(get_ref_for_path((dir + "/sub/link").c_str(), &link), B_OK);
    EXPECT_STREQ(link.name, "link");
}

TEST_F(EntryTest, PathsWithoutAFileAreRefused) {
    struct Case {
        std::string path;
        status_t expected;
    };
    const Case cases[] = {
        {dir + "/sub/missing.txt", B_ENTRY_NOT_FOUND},
        {dir + "/nowhere/file.txt", B_ENTRY_NOT_FOUND},
        {"", B_BAD_VALUE},
        {"/", B_BAD_VALUE},
    };
    for (const Case& c : cases) {
        // Filled beforehand to show that a refused path leaves the ref's name alone.
        entry_ref ref(1, 2, "kept");
        EXPECT_EQ(get_ref_for_path(c.path.c_str(), &ref), c.expected) << c.path;
        EXPECT_STREQ(ref.name, "kept") << c.path;
    }
    EXPECT_EQ(get_ref_for_path(nullptr, nullptr), B_BAD_VALUE);
}

TEST(EntryRef, CopiesOwnTheirNameAndCompareByValue) {
    entry_ref a(3, 4, "name");
    entry_ref b(a);
    entry_ref c;
    c = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    // Compares the pointers, not the text, which is equal at this point.
    EXPECT_NE(a.name, b.name);  // separate copies
    b.set_name("other");
    EXPECT_STREQ(a.name, "name");
    EXPECT_NE(a, b);

    struct Case {
        entry_ref other;
        bool equal;
    };
    // Each unequal row differs from a in one member: device, directory, the case of the name, or a
    // missing name.
    const Case cases[] = {
        {entry_ref(3, 4, "name"), true},   {entry_ref(9, 4, "name"), false},
        {entry_ref(3, 9, "name"), false},  {entry_ref(3, 4, "Name"), false},
        {entry_ref(3, 4, nullptr), false},
    };
    for (const Case& k : cases) EXPECT_EQ(a == k.other, k.equal);
    EXPECT_EQ(entry_ref(), entry_ref());
    c = c;  // self-assignment keeps the name
    EXPECT_STREQ(c.name, "name");
}

TEST(EntryRef, AnUnknownDirectoryHasNoPath) {
    // Numbers chosen to match no mounted device or directory; BPath must pass on the same error
    // through InitCheck.
    entry_ref ref(123456, 987654321, "ghost");
    std::string path;
    EXPECT_EQ(kit::PathForRef(ref, &path), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(BPath(&ref).InitCheck(), B_ENTRY_NOT_FOUND);
}

}  // namespace
