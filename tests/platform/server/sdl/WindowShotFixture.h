#ifndef PENTOVA_TESTS_PLATFORM_SDL_WINDOWSHOTFIXTURE_H
#define PENTOVA_TESTS_PLATFORM_SDL_WINDOWSHOTFIXTURE_H

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Image.h"
#include "SdlWindowFixture.h"

namespace pentova::testing {

// Where an image's top left corner is in a larger one.
struct Place {
    int x = -1, y = -1;
};

// Window tests that look at what the X server shows through screenshots,
// kept in a directory of the test's own.
class WindowShotFixture : public SdlWindowFixture {
protected:
    static constexpr int kDefaultPollMs = 50, kDefaultSettleMs = 15000;

    // The directory is named after prefix, the process and the test; shots
    // are polled every poll_ms for up to settle_ms.
    explicit WindowShotFixture(std::string prefix, int poll_ms = kDefaultPollMs,
                               int settle_ms = kDefaultSettleMs);
    void SetUp() override;
    void TearDown() override;

    // Runs a tool that writes a PNG to the path given after its arguments; the image.
    kit::render::ImagePtr Capture(std::vector<std::string> tool);
    // The window as the X server shows it.
    kit::render::ImagePtr Shot(const std::string& window);
    // Screenshots until the condition holds (the window redraws on its own
    // time); the shot it held on, or null when it never did.
    kit::render::ImagePtr Eventually(const std::string& window,
                                     const std::function<bool(kit::render::Image*)>& holds);
    // Waits until the window shows exactly the image; the last difference seen otherwise.
    ::testing::AssertionResult ShowsExactly(const std::string& window,
                                            kit::render::Image* expected);

    // The demo's swatch, a red square in a blue outline, and where its
    // corner is in the demo window's content.
    static constexpr int kSwatchLeft = 200, kSwatchTop = 100, kSwatchSide = 20;
    static kit::render::ImagePtr DemoSwatch();
    // Where the demo window's content is in the shot, from its swatch.
    static std::optional<Place> DemoContent(kit::render::Image* shot);

    static uint32_t Pixel(kit::render::Image* s, int x, int y);  // 0xrrggbb
    // Whether every step-th pixel of image shows in shot with its corner at (left, top).
    static bool MatchesAt(kit::render::Image* shot, kit::render::Image* image, int left, int top,
                          int step);
    // Where image's exact pixels are in shot, if anywhere.
    static std::optional<Place> Find(kit::render::Image* shot, kit::render::Image* image);

    std::filesystem::path dir_;
    const int poll_ms_, settle_ms_;
    bool keep_files_on_failure_ = false;  // the shots, to look at afterwards

private:
    std::string prefix_;
    int shots_ = 0;
};

}  // namespace pentova::testing

#endif
