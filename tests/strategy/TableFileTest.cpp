#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <thread>

#include "Advisor.h"
#include "FifoDeadline.h"
#include "StrategyTable.h"
#include "TableFile.h"

using namespace pentova::strategy;

namespace {

constexpr double kFresh = 245.5;

// The roll-all advisor on a table file, ready.
struct Obtained {
    std::vector<std::string> notes;
    std::string refused;
    bool built = false;
};

Obtained obtain(const std::string& path, bool stopOnRefusal = false) {
    Advisor::Options o;
    o.rules = Rules::RollAll;
    o.cachePath = path;
    o.stopOnRefusal = stopOnRefusal;
    Advisor advisor(o);
    advisor.wait();
    return {advisor.notes(), advisor.refused(), advisor.player() != nullptr};
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

class TableFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("pentova-tablefile-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "strategy.bin").string();
        // Distinct, awkward values, so a shifted or misread entry shows.
        std::vector<double> values(static_cast<size_t>(RollAllTable::keptStateCount()));
        const double step = 300.0 / static_cast<double>(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = 1.0 / 3.0 + static_cast<double>(i) * step;
        ASSERT_TRUE(table_.unpack(values, kFresh));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::vector<char> bytes() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The old content goes entirely, so a shorter copy keeps no tail of the longer file before it.
    void write(const std::vector<char>& b) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(b.data(), static_cast<std::streamsize>(b.size()));
    }

    // Regular files in the directory but the writers' lock.
    int filesBesideTheLock() const {
        int files = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            files += e.is_regular_file() && e.path().extension() != ".lock";
        return files;
    }

    std::filesystem::path dir_;
    std::string path_;
    RollAllTable table_;
};

TEST_F(TableFileTest, RoundTripKeepsEveryBit) {
    ASSERT_TRUE(RollAllFile::save(path_, table_).has_value());
    RollAllTable loaded;
    const RollAllFile::Result r = RollAllFile::load(path_, loaded);
    ASSERT_TRUE(r.has_value()) << r.error().reason;
    EXPECT_TRUE(loaded.has(0));
    EXPECT_EQ(loaded.fresh(), kFresh);
    const std::vector<double> a = table_.packed(), b = loaded.packed();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(std::bit_cast<uint64_t>(a[i]), std::bit_cast<uint64_t>(b[i])) << i;
    EXPECT_EQ(std::filesystem::file_size(path_), RollAllTable::imageBytes()) << "the image itself";
    EXPECT_TRUE(loaded.image().readOnly()) << "mapped, not copied";
}

TEST_F(TableFileTest, SaveCreatesMissingDirectories) {
    const std::string nested = (dir_ / "a" / "b" / "strategy.bin").string();
    ASSERT_TRUE(RollAllFile::save(nested, table_).has_value());
    RollAllTable loaded;
    EXPECT_TRUE(RollAllFile::load(nested, loaded).has_value());
}

TEST_F(TableFileTest, DamagedFilesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> damage;
        const char* message;
    };
    const Case cases[] = {
        {"foreign magic", [](std::vector<char>& b) { b[0] = 'X'; }, "is not a table"},
        {"other format version", [](std::vector<char>& b) { b[8] = 9; }, "format version 9"},
        // The layouts before the file was the table's image.
        {"version 1", [](std::vector<char>& b) { b[8] = 1; }, "format version 1, expected 3"},
        {"version 2", [](std::vector<char>& b) { b[8] = 2; }, "format version 2, expected 3"},
        {"flipped payload bit",
         [](std::vector<char>& b) { b[RollAllFile::kHeaderSize + 100] ^= 1; }, "checksum"},
        {"flipped last byte", [](std::vector<char>& b) { b.back() ^= 0x40; }, "checksum"},
        {"wrong checksum field", [](std::vector<char>& b) { b[20] ^= 1; }, "checksum"},
        {"wrong state count", [](std::vector<char>& b) { b[12] ^= 1; }, "states"},
        {"truncated payload", [](std::vector<char>& b) { b.pop_back(); }, "truncated"},
        {"header only", [](std::vector<char>& b) { b.resize(RollAllFile::kHeaderSize); },
         "truncated"},
        {"half a header", [](std::vector<char>& b) { b.resize(RollAllFile::kHeaderSize / 2); },
         "truncated"},
        {"empty file", [](std::vector<char>& b) { b.clear(); }, "truncated"},
        {"trailing data", [](std::vector<char>& b) { b.push_back(0); }, "trailing"},
    };
    ASSERT_TRUE(RollAllFile::save(path_, table_).has_value());
    const std::vector<char> good = bytes();
    for (const Case& c : cases) {
        std::vector<char> b = good;
        c.damage(b);
        write(b);
        RollAllTable loaded;
        const RollAllFile::Result r = RollAllFile::load(path_, loaded);
        ASSERT_FALSE(r.has_value()) << c.what;
        EXPECT_NE(r.error().reason.find(c.message), std::string::npos)
            << c.what << ": " << r.error().reason;
        EXPECT_NE(r.error().reason.find(path_), std::string::npos) << "the message names the file";
        EXPECT_EQ(r.error().reason.find('\n'), std::string::npos) << "one line";
        EXPECT_FALSE(loaded.has(0)) << c.what << ": nothing of a refused file is kept";
    }
}

TEST_F(TableFileTest, OnlyAMissingOrDamagedOwnFileIsReplaced) {
    ASSERT_TRUE(RollAllFile::save(path_, table_).has_value());
    const std::vector<char> own = bytes();
    std::vector<char> damaged = own;
    damaged[RollAllFile::kHeaderSize + 7] ^= 1;
    std::vector<char> otherRules = own;
    std::memcpy(otherRules.data(), "PNTVCARY", 8);  // the other rules' table
    const struct {
        const char* what;
        std::vector<char> content;
        CacheFile::Problem problem;
    } cases[] = {
        {"text", {'h', 'i', '\n'}, CacheFile::Problem::Foreign},
        {"the other rules' table", otherRules, CacheFile::Problem::Foreign},
        {"larger and foreign", std::vector<char>(own.size() * 2, 'z'), CacheFile::Problem::Foreign},
        {"own, damaged", damaged, CacheFile::Problem::Damaged},
        {"own, cut to a few bytes", {'P', 'N', 'T'}, CacheFile::Problem::Damaged},
        {"empty", {}, CacheFile::Problem::Damaged},
    };
    for (const auto& c : cases) {
        write(c.content);
        RollAllTable loaded;
        const CacheFile::Result r = RollAllFile::load(path_, loaded);
        ASSERT_FALSE(r.has_value()) << c.what;
        EXPECT_EQ(r.error().problem, c.problem) << c.what << ": " << r.error().reason;
        EXPECT_EQ(r.error().replaceable(), c.problem == CacheFile::Problem::Damaged) << c.what;
    }
    // A foreign file is left as it is, a damaged own one rebuilt.
    for (const std::vector<char>& content : {cases[0].content, damaged}) {
        write(content);
        const Obtained r = obtain(path_);
        EXPECT_TRUE(r.built) << "computed all the same";
        RollAllTable reread;
        if (!r.refused.empty()) {
            EXPECT_EQ(bytes(), content) << "left untouched";
            EXPECT_NE(joined(r.notes).find("left untouched"), std::string::npos) << joined(r.notes);
        } else {
            EXPECT_TRUE(RollAllFile::load(path_, reread).has_value()) << "replaced by the table";
        }
    }
    // Nothing at all when the caller gives up on a foreign file.
    write(cases[0].content);
    const Obtained untouched = obtain(path_, true);
    EXPECT_NE(untouched.refused.find("is not a table"), std::string::npos) << untouched.refused;
    EXPECT_FALSE(untouched.built);
    EXPECT_EQ(bytes(), cases[0].content);
}

TEST_F(TableFileTest, WhatIsNoRegularFileIsRefusedAndKept) {
    std::filesystem::create_directory(dir_ / "directory");
    RollAllTable loaded;
    const RollAllFile::Result r = RollAllFile::load((dir_ / "directory").string(), loaded);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().problem, CacheFile::Problem::Foreign);
    EXPECT_NE(r.error().reason.find("not a regular file"), std::string::npos) << r.error().reason;

    const std::string fifo = (dir_ / "fifo").string();
    Obtained fromFifo;
    EXPECT_TRUE(FinishesBesideFifo(fifo, [&] { fromFifo = obtain(fifo, true); }));
    EXPECT_NE(fromFifo.refused.find("not a regular file"), std::string::npos) << fromFifo.refused;
    EXPECT_FALSE(fromFifo.built);
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
}

TEST_F(TableFileTest, ALinkedTableIsWrittenThroughTheLink) {
    std::filesystem::create_directory(dir_ / "real");
    std::filesystem::create_symlink("real/strategy.bin", path_);
    ASSERT_TRUE(RollAllFile::save(path_, table_).has_value());
    EXPECT_TRUE(std::filesystem::is_symlink(path_));
    RollAllTable loaded;
    EXPECT_TRUE(RollAllFile::load((dir_ / "real" / "strategy.bin").string(), loaded).has_value());
}

TEST_F(TableFileTest, ImplausibleValuesAreRefused) {
    // A valid header and checksum around values no build can produce.
    const double cases[] = {std::nan(""), std::numeric_limits<double>::infinity(), -0.5, 376.0,
                            1e300};
    for (double bad : cases) {
        std::vector<double> values = table_.packed();
        values[values.size() / 2] = bad;
        RollAllTable odd;
        ASSERT_TRUE(odd.unpack(values, kFresh));
        ASSERT_TRUE(RollAllFile::save(path_, odd).has_value());
        RollAllTable loaded;
        const RollAllFile::Result r = RollAllFile::load(path_, loaded);
        ASSERT_FALSE(r.has_value()) << bad;
        EXPECT_NE(r.error().reason.find("implausible"), std::string::npos) << r.error().reason;
        EXPECT_FALSE(loaded.has(0)) << bad;
    }
}

TEST_F(TableFileTest, ConcurrentWritersEachSucceed) {
    // One writes under the lock, the others find it taken or the table there.
    constexpr int kWriters = 6;
    std::vector<RollAllFile::Result> results(kWriters);
    {
        std::vector<std::jthread> writers;
        for (int w = 0; w < kWriters; ++w)
            writers.emplace_back([&, w] { results[w] = RollAllFile::save(path_, table_); });
    }
    for (const RollAllFile::Result& r : results) EXPECT_TRUE(r.has_value()) << r.error().reason;
    RollAllTable loaded;
    EXPECT_TRUE(RollAllFile::load(path_, loaded).has_value());
    EXPECT_EQ(filesBesideTheLock(), 1) << "no temporary file is left behind";
}

TEST_F(TableFileTest, AFileIsWrittenOnceAndNeverOverAnother) {
    std::vector<double> values = table_.packed();
    values[0] = 1.0;
    RollAllTable other;
    ASSERT_TRUE(other.unpack(values, kFresh));
    ASSERT_TRUE(RollAllFile::save(path_, table_).has_value());
    const std::vector<char> first = bytes();
    EXPECT_TRUE(RollAllFile::save(path_, other).has_value()) << "a good table is there";
    EXPECT_EQ(bytes(), first);

    const std::vector<char> text{'m', 'i', 'n', 'e', '\n'};
    write(text);
    const RollAllFile::Result foreign = RollAllFile::save(path_, table_);
    ASSERT_FALSE(foreign.has_value());
    EXPECT_EQ(foreign.error().problem, CacheFile::Problem::Foreign) << foreign.error().reason;
    EXPECT_EQ(bytes(), text) << "left untouched";

    // Another writer holding the lock writes the same table: nothing to do.
    std::filesystem::remove(path_);
    const int held = ::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_TRUE(RollAllFile::save(path_, table_).has_value());
    EXPECT_FALSE(std::filesystem::exists(path_));
    ::close(held);
    EXPECT_TRUE(RollAllFile::save(path_, table_).has_value());
    EXPECT_EQ(bytes(), first);
}

TEST_F(TableFileTest, WriteErrorsSayWhy) {
    // A file size limit stands in for a full disk: the write fails part way.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const RollAllFile::Result r = RollAllFile::save(path_, table_);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_FALSE(r.has_value());
    EXPECT_NE(r.error().reason.find(path_), std::string::npos) << r.error().reason;
    EXPECT_NE(r.error().reason.find(std::strerror(EFBIG)), std::string::npos) << r.error().reason;
    EXPECT_FALSE(std::filesystem::exists(path_));
    EXPECT_EQ(filesBesideTheLock(), 0) << "the temporary file is removed";
}

TEST_F(TableFileTest, MissingFileAndUnwritablePathFailWithMessages) {
    RollAllTable loaded;
    const RollAllFile::Result missing = RollAllFile::load((dir_ / "none.bin").string(), loaded);
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().problem, CacheFile::Problem::Missing);
    EXPECT_NE(missing.error().reason.find("cannot open"), std::string::npos)
        << missing.error().reason;

    std::ofstream(dir_ / "file") << "x";  // a file where a directory is needed
    const RollAllFile::Result blocked =
        RollAllFile::save((dir_ / "file" / "strategy.bin").string(), table_);
    ASSERT_FALSE(blocked.has_value());
    EXPECT_FALSE(blocked.error().reason.empty());

    RollAllTable partial;
    EXPECT_FALSE(RollAllFile::save(path_, partial).has_value())
        << "an incomplete table is never written";
}

TEST(TableFileDefaultPath, FollowsTheCacheDirectory) {
    struct Case {
        const char* cache;  // nullptr: unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/tmp/cachedir", "/home/u", "/tmp/cachedir/pentova/strategy.bin"},
        {"", "/home/u", "/home/u/.cache/pentova/strategy.bin"},
        {nullptr, "/home/u", "/home/u/.cache/pentova/strategy.bin"},
        {nullptr, nullptr, ""},
        {"relative", "/home/u", "/home/u/.cache/pentova/strategy.bin"},
        {nullptr, "relative", ""},
    };
    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedCache = oldCache ? oldCache : "", savedHome = oldHome ? oldHome : "";
    for (const Case& c : cases) {
        c.cache ? setenv("XDG_CACHE_HOME", c.cache, 1) : unsetenv("XDG_CACHE_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(RollAllFile::defaultPath(), c.expected);
    }
    oldCache ? setenv("XDG_CACHE_HOME", savedCache.c_str(), 1) : unsetenv("XDG_CACHE_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
