#include "WindowShotFixture.h"

#include <unistd.h>

#include <utility>

#include "ImageCompare.h"
#include "Png.h"

namespace pentova::testing {

namespace {

namespace fs = std::filesystem;
using kit::render::ImagePtr;

constexpr uint32_t kRgbMask = 0xffffff;
constexpr int kBytesPerPixel = 4;
constexpr int kSampleStep = 23;  // a sparse grid of the image's pixels rules most places out fast
constexpr int kUsPerMs = 1000;

}  // namespace

WindowShotFixture::WindowShotFixture(std::string prefix, int poll_ms, int settle_ms)
    : poll_ms_(poll_ms), settle_ms_(settle_ms), prefix_(std::move(prefix)) {}

void WindowShotFixture::SetUp() {
    // Process id and test name keep tests that run at the same time out of each other's files.
    dir_ = fs::temp_directory_path() /
           ("pentova-" + prefix_ + "-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    SdlWindowFixture::SetUp();
}

void WindowShotFixture::TearDown() {
    if (!keep_files_on_failure_ || !HasFailure()) fs::remove_all(dir_);
}

ImagePtr WindowShotFixture::Capture(std::vector<std::string> tool) {
    const std::string path = (dir_ / ("shot" + std::to_string(shots_++) + ".png")).string();
    tool.push_back(path);
    Tool(tool);
    std::string error;
    ImagePtr image;
    EXPECT_EQ(kit::render::LoadPng(path, &image, &error), B_OK) << error;
    return image;
}

ImagePtr WindowShotFixture::Shot(const std::string& window) { return Capture({XSHOT, window}); }

ImagePtr WindowShotFixture::Eventually(const std::string& window,
                                       const std::function<bool(kit::render::Image*)>& holds) {
    // Counts only the sleeps, not the time the captures take. The defaults give at most 15000 / 50
    // = 300 shots.
    for (int waited = 0; waited < settle_ms_; waited += poll_ms_) {
        ImagePtr image = Shot(window);
        if (image && holds(image.get())) return image;
        usleep(poll_ms_ * kUsPerMs);
    }
    return nullptr;
}

::testing::AssertionResult WindowShotFixture::ShowsExactly(const std::string& window,
                                                           kit::render::Image* expected) {
    const kit::render::ImageCompare::Options exact;
    std::string last;
    if (Eventually(window, [&](kit::render::Image* shot) {
            return kit::render::ImageCompare::Compare(shot, expected, exact, &last) == B_OK;
        }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << last;
}

kit::render::ImagePtr WindowShotFixture::DemoSwatch() {
    constexpr uint32_t kRed = 0xffff0000, kBlue = 0xff0000ff;
    kit::render::ImagePtr swatch = kit::render::NewImage(kSwatchSide, kSwatchSide);
    for (int y = 0; y < kSwatchSide; ++y)
        for (int x = 0; x < kSwatchSide; ++x) {
            const bool edge = x == 0 || y == 0 || x == kSwatchSide - 1 || y == kSwatchSide - 1;
            swatch->Row(y)[x] = edge ? kBlue : kRed;
        }
    return swatch;
}

std::optional<Place> WindowShotFixture::DemoContent(kit::render::Image* shot) {
    static const kit::render::ImagePtr swatch = DemoSwatch();
    const std::optional<Place> at = Find(shot, swatch.get());
    if (!at) return std::nullopt;
    return Place{at->x - kSwatchLeft, at->y - kSwatchTop};
}

uint32_t WindowShotFixture::Pixel(kit::render::Image* s, int x, int y) {
    // The pitch is in bytes and may include padding, so the row length in pixels comes from it and
    // not from the width.
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / kBytesPerPixel) + x] & kRgbMask;
}

bool WindowShotFixture::MatchesAt(kit::render::Image* shot, kit::render::Image* image, int left,
                                  int top, int step) {
    // Nothing is bounds-checked here: image must fit inside shot at (left, top), which the loop
    // limits in Find() ensure.
    for (int y = 0; y < image->h; y += step)
        for (int x = 0; x < image->w; x += step)
            if (Pixel(shot, left + x, top + y) != Pixel(image, x, y)) return false;
    return true;
}

std::optional<Place> WindowShotFixture::Find(kit::render::Image* shot, kit::render::Image* image) {
    // Goes row by row, so the topmost match wins, then the leftmost. An image larger than the shot
    // gives no round at all and nullopt. For a 100 by 100 image the sparse pass compares at most
    // 25 pixels before the full one reads all 10000.
    for (int top = 0; top + image->h <= shot->h; ++top)
        for (int left = 0; left + image->w <= shot->w; ++left)
            if (MatchesAt(shot, image, left, top, kSampleStep) &&
                MatchesAt(shot, image, left, top, 1))
                return Place{left, top};
    return std::nullopt;
}

}  // namespace pentova::testing
