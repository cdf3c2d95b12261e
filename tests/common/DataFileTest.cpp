// The data file helper on what may sit at a data file's place: FIFOs,
// directories, symbolic links (dangling or chained), files too large.
#include <gtest/gtest.h>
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
using Status = DataFile::Read::Status;

namespace {

std::string Text(const DataFile::Read& r) { return {r.bytes.begin(), r.bytes.end()}; }

TEST(DataFileRead, ReadsOnlyRegularFilesWithinTheBound) {
    ScratchDir dir;
    dir.Write("small", "twelve bytes");
    dir.Write("large", std::string(100, 'x'));
    fs::create_directory(dir.Path("directory"));
    const struct {
        const char* name;
        Status status;
        const char* bytes;
    } cases[] = {
        {"small", Status::Ok, "twelve bytes"},
        {"missing", Status::Missing, ""},
        {"directory", Status::NotRegular, ""},
        {"large", Status::TooLarge, nullptr},  // its first bytes, to tell whose it is
    };
    for (const auto& c : cases) {
        const DataFile::Read r = DataFile::read(dir.Path(c.name), 20);
        EXPECT_EQ(r.status, c.status) << c.name;
        if (c.bytes) {
            EXPECT_EQ(Text(r), c.bytes) << c.name;
        }
    }
    const DataFile::Read large = DataFile::read(dir.Path("large"), 20);
    EXPECT_FALSE(large.bytes.empty());
    EXPECT_LE(large.bytes.size(), 100u);
    EXPECT_EQ(DataFile::read(dir.Path("large"), 100).status, Status::Ok)
        << "the bound is inclusive";
}

TEST(DataFileRead, AFifoIsRefusedWithoutWaitingForAWriter) {
    ScratchDir dir;
    std::optional<Status> status;
    EXPECT_TRUE(FinishesBesideFifo(dir.Path("fifo"),
                                   [&] { status = DataFile::read(dir.Path("fifo"), 100).status; }));
    EXPECT_EQ(status, Status::NotRegular);
}

TEST(DataFileTarget, FollowsChainsOfLinksEvenToNothing) {
    ScratchDir dir;
    fs::create_directory(dir.Path("real"));
    dir.Write("real/file", "x");
    fs::create_symlink("real/file", dir.Path("relative"));
    fs::create_symlink(dir.Path("relative"), dir.Path("chain"));
    fs::create_symlink("real/none", dir.Path("dangling"));
    EXPECT_EQ(DataFile::target(dir.Path("plain")), dir.Path("plain"));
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
    ASSERT_EQ(DataFile::replace(dir.Path("stats"), "new", true), "");
    EXPECT_TRUE(fs::is_symlink(dir.Path("stats")));
    EXPECT_EQ(ScratchDir::Contents(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write)
        << "a private file stays private";
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path("elsewhere"))) ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file is left";

    // A dangling link: its target is created, the link kept.
    fs::create_symlink("elsewhere/cache", dir.Path("cache"));
    ASSERT_EQ(DataFile::replace(dir.Path("cache"), "made", false), "");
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
        std::string error;
        EXPECT_EQ(DataFile::create(dir.Path(c.name), "made", false, error), c.created) << c.name;
        EXPECT_EQ(error, "") << c.name << ": a name in use is no error";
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

    std::string error;
    EXPECT_FALSE(DataFile::create(dir.Path("none/file"), "made", true, error));
    EXPECT_EQ(error, std::strerror(ENOENT));
}

TEST(DataFileLock, OpensOnlyARegularFileAndNeverFollowsALink) {
    ScratchDir dir;
    int error = 0;
    const int fd = DataFile::openLock(dir.Path("lock"), error);
    EXPECT_GE(fd, 0) << std::strerror(error);
    if (fd >= 0) ::close(fd);
    EXPECT_TRUE(fs::is_regular_file(dir.Path("lock")));

    fs::create_symlink(dir.Path("victim"), dir.Path("link"));
    EXPECT_EQ(DataFile::openLock(dir.Path("link"), error), -1);
    EXPECT_EQ(error, ELOOP);
    EXPECT_FALSE(fs::exists(dir.Path("victim"))) << "a dangling link's target is not created";

    bool refused = false;
    EXPECT_TRUE(FinishesBesideFifo(dir.Path("fifo"), [&] {
        refused = DataFile::openLock(dir.Path("fifo"), error) == -1 && error == EINVAL;
    }));
    EXPECT_TRUE(refused);
}

TEST(DataFileDirectories, NewOnesArePrivateAndThoseThereStayAsTheyAre) {
    ScratchDir dir;
    fs::create_directory(dir.Path("open"));
    ::chmod(dir.Path("open").c_str(), 0755);
    dir.Write("file", "x");
    const mode_t saved = ::umask(022);
    std::error_code ec;
    DataFile::createDirectories(dir.Path("open/new/deeper"), ec);
    EXPECT_FALSE(ec) << ec.message();
    auto mode = [](const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 0777;
    };
    EXPECT_EQ(mode(dir.Path("open")), 0755u);
    EXPECT_EQ(mode(dir.Path("open/new")), 0700u);
    EXPECT_EQ(mode(dir.Path("open/new/deeper")), 0700u);
    DataFile::createDirectories(dir.Path("open/new/deeper"), ec);
    EXPECT_FALSE(ec) << "one that is there is no error";
    DataFile::createDirectories(dir.Path("file/below"), ec);
    EXPECT_EQ(ec, std::errc::not_a_directory);
    DataFile::createDirectories(dir.Path("file"), ec);
    EXPECT_EQ(ec, std::errc::not_a_directory);
    ::umask(saved);
}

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
        EnvSetting xdg("XDG_CACHE_HOME", c.xdg);
        EnvSetting home("HOME", c.home);
        EXPECT_EQ(DataFile::userDirectory("XDG_CACHE_HOME", ".cache"), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
