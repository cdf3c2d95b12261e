// The data file helper on what may sit at a data file's place: FIFOs,
// directories, symbolic links (dangling or chained), files too large.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "DataFile.h"
#include "EnvSetting.h"
#include "FifoDeadline.h"
#include "ScratchDir.h"

namespace fs = std::filesystem;
using pentova::DataFile;
using Kind = DataFile::Unread::Kind;

namespace {

// What a read gave: its kind (nullopt for the whole file) and its bytes (the
// file's, or the first of a file too large).
struct Got {
    std::optional<Kind> kind;
    std::string text;
};

Got Read(const std::string& path, size_t maxBytes) {
    const auto r = DataFile::read(path, maxBytes);
    if (r) return {std::nullopt, {r->begin(), r->end()}};
    return {r.error().kind, {r.error().prefix.begin(), r.error().prefix.end()}};
}

TEST(DataFileRead, ReadsOnlyRegularFilesWithinTheBound) {
    ScratchDir dir;
    dir.Write("small", "twelve bytes");
    dir.Write("large", std::string(100, 'x'));
    fs::create_directory(dir.Path("directory"));
    const struct {
        const char* name;
        std::optional<Kind> kind;
        const char* bytes;
    } cases[] = {
        {"small", std::nullopt, "twelve bytes"},
        {"missing", Kind::Missing, ""},
        {"directory", Kind::NotRegular, ""},
        {"large", Kind::TooLarge, nullptr},  // its first bytes, to tell whose it is
    };
    for (const auto& c : cases) {
        const Got r = Read(dir.Path(c.name), 20);
        EXPECT_EQ(r.kind, c.kind) << c.name;
        if (c.bytes) {
            EXPECT_EQ(r.text, c.bytes) << c.name;
        }
    }
    const Got large = Read(dir.Path("large"), 20);
    EXPECT_FALSE(large.text.empty());
    EXPECT_LE(large.text.size(), 100u);
    EXPECT_EQ(Read(dir.Path("large"), 100).kind, std::nullopt) << "the bound is inclusive";
    const auto missing = DataFile::read(dir.Path("missing"), 20);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().error, ENOENT);
    EXPECT_EQ(missing.error().reason, std::strerror(ENOENT));
}

TEST(DataFileRead, AFifoIsRefusedWithoutWaitingForAWriter) {
    ScratchDir dir;
    std::optional<Kind> kind;
    EXPECT_TRUE(
        FinishesBesideFifo(dir.Path("fifo"), [&] { kind = Read(dir.Path("fifo"), 100).kind; }));
    EXPECT_EQ(kind, Kind::NotRegular);
}

TEST(DataFileTarget, FollowsChainsOfLinksEvenToNothing) {
    ScratchDir dir;
    fs::create_directory(dir.Path("real"));
    dir.Write("real/file", "x");
    // A relative link counts from the directory that holds it, not from the working directory, so
    // the expected result lies under the scratch directory.
    fs::create_symlink("real/file", dir.Path("relative"));
    // Two steps are needed here: an absolute link to "relative", then the relative one to
    // real/file.
    fs::create_symlink(dir.Path("relative"), dir.Path("chain"));
    fs::create_symlink("real/none", dir.Path("dangling"));
    // Nothing exists at this path and it is no link, so it comes back unchanged.
    EXPECT_EQ(DataFile::target(dir.Path("plain")), dir.Path("plain"));
    // Compared as paths, so a doubled separator from joining the parts would not matter.
    EXPECT_EQ(fs::path(DataFile::target(dir.Path("relative"))), fs::path(dir.Path("real/file")));
    EXPECT_EQ(fs::path(DataFile::target(dir.Path("chain"))), fs::path(dir.Path("real/file")));
    EXPECT_EQ(fs::path(DataFile::target(dir.Path("dangling"))), fs::path(dir.Path("real/none")));
}

TEST(DataFileReplace, ALinkStaysAndItsTargetIsReplacedInItsOwnDirectory) {
    ScratchDir dir;
    fs::create_directory(dir.Path("elsewhere"));
    const std::string target = dir.Write("elsewhere/stats", "old");
    ::chmod(target.c_str(), 0600);
    fs::create_symlink(target, dir.Path("stats"));
    ASSERT_TRUE(DataFile::replace(dir.Path("stats"), "new", true));
    EXPECT_TRUE(fs::is_symlink(dir.Path("stats")));
    EXPECT_EQ(ScratchDir::Contents(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write)
        << "a private file stays private";
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path("elsewhere"))) ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file is left";

    // A dangling link: its target is created, the link kept.
    fs::create_symlink("elsewhere/cache", dir.Path("cache"));
    ASSERT_TRUE(DataFile::replace(dir.Path("cache"), "made", false));
    EXPECT_TRUE(fs::is_symlink(dir.Path("cache")));
    EXPECT_EQ(ScratchDir::Contents(dir.Path("elsewhere/cache")), "made");
    EXPECT_EQ(fs::status(dir.Path("elsewhere/cache")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST(DataFileCreate, NeverTakesANameInUseAndFollowsADanglingLink) {
    ScratchDir dir;
    fs::create_directory(dir.Path("elsewhere"));
    dir.Write("kept", "old");
    const std::string linked = dir.Write("elsewhere/linked", "old");
    fs::create_symlink(linked, dir.Path("to-kept"));
    fs::create_symlink("elsewhere/fresh", dir.Path("dangling"));
    fs::create_directory(dir.Path("directory"));
    const struct {
        const char* name;
        bool created;
        const char* written;  // where the text lands, or stays as it was
        const char* text;
    } cases[] = {
        {"new", true, "new", "made"},
        {"kept", false, "kept", "old"},
        {"to-kept", false, "elsewhere/linked", "old"},  // the link's target is in use
        {"dangling", true, "elsewhere/fresh", "made"},
        {"directory", false, "directory", nullptr},
    };
    for (const auto& c : cases) {
        const pentova::Result<bool> created = DataFile::create(dir.Path(c.name), "made", false);
        ASSERT_TRUE(created) << c.name << ": a name in use is no error";
        EXPECT_EQ(*created, c.created) << c.name;
        if (c.text) {
            EXPECT_EQ(ScratchDir::Contents(dir.Path(c.written)), c.text) << c.name;
        }
    }
    EXPECT_TRUE(fs::is_symlink(dir.Path("dangling")));
    EXPECT_EQ(fs::status(dir.Path("new")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path("elsewhere"))) ++entries;
    EXPECT_EQ(entries, 2) << "no temporary file is left";

    const pentova::Result<bool> none = DataFile::create(dir.Path("none/file"), "made", true);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().reason, std::strerror(ENOENT));
    EXPECT_EQ(none.error().error, ENOENT);
}

TEST(DataFileLock, OpensOnlyARegularFileAndNeverFollowsALink) {
    ScratchDir dir;
    const pentova::Result<int> fd = DataFile::openLock(dir.Path("lock"));
    ASSERT_TRUE(fd) << fd.error().reason;
    ::close(*fd);
    EXPECT_TRUE(fs::is_regular_file(dir.Path("lock")));

    fs::create_symlink(dir.Path("victim"), dir.Path("link"));
    const pentova::Result<int> link = DataFile::openLock(dir.Path("link"));
    ASSERT_FALSE(link);
    EXPECT_EQ(link.error().error, ELOOP);
    EXPECT_FALSE(fs::exists(dir.Path("victim"))) << "a dangling link's target is not created";

    bool refused = false;
    EXPECT_TRUE(FinishesBesideFifo(dir.Path("fifo"), [&] {
        const pentova::Result<int> fifo = DataFile::openLock(dir.Path("fifo"));
        refused = !fifo && fifo.error().error == EINVAL;
    }));
    EXPECT_TRUE(refused);
}

// A killed run leaves its temporary file; the next run removes it, and only
// it: never a live writer's, nor anything else that merely looks alike.
TEST(DataFileLeftovers, OnlyOursThatNobodyHoldsAreRemoved) {
    ScratchDir dir;
    const std::string mark(DataFile::kTemporaryMark);
    const std::string leftover = dir.Write("trainer-stats" + mark + "a1B2c3", "killed");
    const std::string held = dir.Write("trainer-stats" + mark + "Zz9Yy8", "writing");
    const struct {
        std::string name;
        bool file;
    } kept[] = {
        {"trainer-stats.backup", true},          // the old pattern's length: a user's file
        {"trainer-stats" + mark + "abc", true},  // not six letters
        {"trainer-stats" + mark + "ab-c.d", true},
        {"game.txt" + mark + "dir123", false},  // a directory
    };
    for (const auto& k : kept) {
        if (k.file)
            dir.Write(k.name, "mine");
        else
            fs::create_directory(dir.Path(k.name));
    }
    fs::create_symlink(held, dir.Path("link" + mark + "Qq1Ww2"));
    ASSERT_EQ(::mkfifo(dir.Path("fifo" + mark + "Ff1Ff1").c_str(), 0600), 0);
    const pentova::Result<int> writer = DataFile::openLock(held);
    ASSERT_TRUE(writer);
    ASSERT_EQ(::flock(*writer, LOCK_EX), 0);

    EXPECT_EQ(DataFile::removeLeftovers(dir.Path()), 1);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(held)) << "a live writer's file stays";
    for (const auto& k : kept) EXPECT_TRUE(fs::exists(dir.Path(k.name))) << k.name;
    EXPECT_TRUE(fs::is_symlink(dir.Path("link" + mark + "Qq1Ww2")));
    EXPECT_TRUE(fs::is_fifo(dir.Path("fifo" + mark + "Ff1Ff1")));
    ::close(*writer);
    EXPECT_EQ(DataFile::removeLeftovers(dir.Path()), 1) << "once its writer is gone";
    EXPECT_EQ(DataFile::removeLeftovers(dir.Path("missing")), 0);
}

TEST(DataFileDirectories, NewOnesArePrivateAndThoseThereStayAsTheyAre) {
    ScratchDir dir;
    fs::create_directory(dir.Path("open"));
    ::chmod(dir.Path("open").c_str(), 0755);
    dir.Write("file", "x");
    const mode_t saved = ::umask(022);
    const pentova::Result<> made = DataFile::createDirectories(dir.Path("open/new/deeper"));
    EXPECT_TRUE(made) << made.error().reason;
    auto mode = [](const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 0777;
    };
    EXPECT_EQ(mode(dir.Path("open")), 0755u);
    EXPECT_EQ(mode(dir.Path("open/new")), 0700u);
    EXPECT_EQ(mode(dir.Path("open/new/deeper")), 0700u);
    EXPECT_TRUE(DataFile::createDirectories(dir.Path("open/new/deeper")))
        << "one that is there is no error";
    for (const char* blocked : {"file/below", "file"}) {
        const pentova::Result<> made = DataFile::createDirectories(dir.Path(blocked));
        ASSERT_FALSE(made) << blocked;
        EXPECT_EQ(made.error().error, ENOTDIR) << blocked;
    }
    ::umask(saved);
}

// The first variable wins if it holds an absolute path. If it is unset, empty or relative, HOME
// with the fallback directory is used, and if HOME is no better the result is empty. A relative
// path would otherwise make the location depend on the working directory.
TEST(DataFileUserDirectory, TakesOnlyAbsolutePaths) {
    const struct {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"/xdg", "/home/u", "/xdg/pentova"},
        {"", "/home/u", "/home/u/.cache/pentova"},
        {"relative/dir", "/home/u", "/home/u/.cache/pentova"},
        {nullptr, "/home/u", "/home/u/.cache/pentova"},
        {nullptr, "home/u", ""},
        {"relative", nullptr, ""},
        {nullptr, "", ""},
    };
    for (const auto& c : cases) {
        // Both variables are set or unset in each case, so the environment in which the tests are
        // started doesn't decide the result.
        EnvSetting xdg("XDG_CACHE_HOME", c.xdg);
        EnvSetting home("HOME", c.home);
        EXPECT_EQ(DataFile::userDirectory("XDG_CACHE_HOME", ".cache"), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
