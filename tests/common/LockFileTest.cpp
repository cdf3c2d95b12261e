// The lock-file helper the stores share: what stops it is told apart, so
// each store can name its own file in its message.
#include <gtest/gtest.h>
#include <sys/file.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "LockFile.h"
#include "ScratchDir.h"

namespace fs = std::filesystem;
using pentova::LockFile;

namespace {

constexpr std::chrono::milliseconds kNoWait{0};
// Long enough that a wait not ended by `stop` fails the test by its timeout.
constexpr std::chrono::milliseconds kLongWait{std::chrono::minutes(10)};

TEST(LockFile, WhatStopsItIsToldApart) {
    ScratchDir dir;
    fs::create_symlink(dir.Path("victim"), dir.Path("link"));
    fs::create_directory(dir.Path("directory"));
    struct Case {
        const char* name;
        std::string path;
        LockFile::Kind kind;
        int error;
    };
    const Case cases[] = {
        {"a link", dir.Path("link"), LockFile::Kind::Open, ELOOP},
        {"no such directory", dir.Path("none/lock"), LockFile::Kind::Open, ENOENT},
        {"a directory", dir.Path("directory"), LockFile::Kind::Open, EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto held = LockFile::take(c.path, kNoWait);
        ASSERT_FALSE(held);
        EXPECT_EQ(held.error().kind, c.kind);
        EXPECT_EQ(held.error().error, c.error);
        EXPECT_FALSE(held.error().reason.empty());
    }
    EXPECT_FALSE(fs::exists(dir.Path("victim"))) << "a link's target is not created";
}

TEST(LockFile, IsHeldUntilItsDescriptorGoes) {
    ScratchDir dir;
    const std::string path = dir.Path("lock");
    {
        auto first = LockFile::take(path, kNoWait);
        ASSERT_TRUE(first) << first.error().reason;
        const auto second = LockFile::take(path, kNoWait);
        ASSERT_FALSE(second);
        EXPECT_EQ(second.error().kind, LockFile::Kind::Held);
        // Moved, it is still held.
        pentova::HeldFd kept = std::move(*first);
        EXPECT_EQ(first->fd, -1);
        EXPECT_FALSE(LockFile::take(path, kNoWait));
    }
    EXPECT_TRUE(LockFile::take(path, kNoWait)) << "released with its descriptor";
}

TEST(LockFile, StopEndsTheWaitForAHolder) {
    ScratchDir dir;
    const std::string path = dir.Path("lock");
    auto holder = LockFile::take(path, kNoWait);
    ASSERT_TRUE(holder) << holder.error().reason;
    std::atomic<bool> stop{true};
    const auto waited = LockFile::take(path, kLongWait, &stop);
    ASSERT_FALSE(waited);
    EXPECT_EQ(waited.error().kind, LockFile::Kind::Held);
}

TEST(LockFile, WaitsForAHolderThatLetsGo) {
    ScratchDir dir;
    const std::string path = dir.Path("lock");
    std::optional<pentova::HeldFd> holder;
    {
        auto taken = LockFile::take(path, kNoWait);
        ASSERT_TRUE(taken) << taken.error().reason;
        holder.emplace(std::move(*taken));
    }
    std::thread release([&] { holder.reset(); });
    const auto waited = LockFile::take(path, kLongWait);
    release.join();
    EXPECT_TRUE(waited) << waited.error().reason;
}

}  // namespace
