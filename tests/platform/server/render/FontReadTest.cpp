// Fonts read through a file system whose reads stop short or are interrupted
// (network and FUSE file systems do both) come out as from a local disk. The
// executable's own pread stands in for the C library's, so these cases live
// in a program of their own.

#include <dlfcn.h>
#include <errno.h>
#include <gtest/gtest.h>
#include <sys/types.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "Fonts.h"

namespace {

enum class Reads { kWhole, kShort, kInterrupted };
std::atomic<Reads> reads{Reads::kWhole};
std::atomic<unsigned> calls{0};
constexpr size_t kShortRead = 3;  // bytes at most per call

using Pread = ssize_t (*)(int, void*, size_t, off_t);

ssize_t PreadLike(const char* name, int fd, void* buffer, size_t count, off_t offset) {
    static const Pread real = reinterpret_cast<Pread>(dlsym(RTLD_NEXT, name));
    switch (reads.load()) {
        case Reads::kWhole:
            break;
        case Reads::kShort:
            count = std::min(count, kShortRead);
            break;
        case Reads::kInterrupted:
            // Every other call fails as a signal would make it.
            if (calls++ % 2 == 0) {
                errno = EINTR;
                return -1;
            }
            break;
    }
    return real(fd, buffer, count, offset);
}

}  // namespace

extern "C" ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
    return PreadLike("pread", fd, buffer, count, offset);
}
extern "C" ssize_t pread64(int fd, void* buffer, size_t count, off_t offset) {
    return PreadLike("pread64", fd, buffer, count, offset);
}

namespace kit::render {
namespace {

// Points the fonts at the usual directory again, so each case opens them anew.
void Reopen() { Fonts::Get().OverrideFontDirectory("/usr/share/fonts/truetype/dejavu"); }

TEST(FontRead, ShortAndInterruptedReadsDrawTheSameText) {
    constexpr FontStyle kFont{FontFace::Bold, 12.0f};
    constexpr Color kInk{0, 0, 0, 255};
    Reopen();
    TextImage expected = Fonts::Get().RenderLine(kFont, "Grand Total 375", kInk);
    ASSERT_TRUE(expected);
    struct Case {
        const char* name;
        Reads reads;
    };
    for (Case c : {Case{"short reads", Reads::kShort}, Case{"interrupted", Reads::kInterrupted}}) {
        SCOPED_TRACE(c.name);
        Reopen();
        reads = c.reads;
        std::string error;
        const bool ready = Fonts::Get().InitCheck(&error) == B_OK;
        TextImage image = Fonts::Get().RenderLine(kFont, "Grand Total 375", kInk);
        reads = Reads::kWhole;
        EXPECT_TRUE(ready) << error;
        ASSERT_TRUE(image);
        ASSERT_EQ(image->w, expected->w);
        ASSERT_EQ(image->h, expected->h);
        for (int y = 0; y < image->h; ++y)
            EXPECT_EQ(std::memcmp(image->Row(y), expected->Row(y), sizeof(uint32_t) * image->w), 0)
                << "row " << y;
    }
    Fonts::Get().OverrideFontDirectory(std::nullopt);
}

}  // namespace
}  // namespace kit::render
