// The kit window demo on the Wayland driver under sway (wlroots' headless
// back end, pixman renderer): a tiling compositor that decorates windows
// itself. Keys go in through a virtual keyboard, closing through sway's IPC.
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "Png.h"
#include "WindowShotFixture.h"
#include "tests/support/sway/SwayServer.h"

namespace pentova::testing {
namespace {

constexpr const char* kAppId = "io.github.tarvish.kit_window_demo";
constexpr int kWidth = 383, kHeight = 401;  // the demo's frame
constexpr int kSwatchLeft = 200, kSwatchTop = 100, kSwatchSide = 20;
constexpr uint32_t kRed = 0xff0000, kBlue = 0x0000ff;
constexpr uint32_t kKitTitle = 0xffcb00;
constexpr int kPollMs = 50;
constexpr int kOutputWidth = 1024, kOutputHeight = 768;
// The demo's button label, in window coordinates.
constexpr int kLabelLeft = 40, kLabelTop = 28, kLabelRight = 100, kLabelBottom = 42;

// One window of sway's tree, read from swaymsg's JSON around its name.
struct SwayWindow {
    std::string type;  // "floating_con" or "con" (tiled)
    std::string border;
    int width = -1, height = -1;  // its content (window_rect)
};

std::optional<SwayWindow> FindInTree(const std::string& tree, const std::string& name) {
    const size_t at = tree.find("\"name\": \"" + name + "\"");
    if (at == std::string::npos) return std::nullopt;
    // A window's nodes are empty, so what comes last before its name is its own.
    const std::string before = tree.substr(0, at);
    const auto last = [&before](const std::regex& pattern) {
        std::smatch found;
        for (auto it = std::sregex_iterator(before.begin(), before.end(), pattern);
             it != std::sregex_iterator(); ++it)
            found = *it;
        return found;
    };
    static const std::regex kType("\"type\": \"([a-z_]+)\"");
    static const std::regex kBorder("\"border\": \"([a-z]+)\"");
    static const std::regex kRect(
        "\"window_rect\": \\{\\s*\"x\": -?\\d+,\\s*\"y\": -?\\d+,\\s*\"width\": (\\d+),\\s*"
        "\"height\": (\\d+)");
    SwayWindow w;
    w.type = last(kType)[1];
    w.border = last(kBorder)[1];
    const std::smatch rect = last(kRect);
    if (!rect.empty()) {
        w.width = std::stoi(rect[1]);
        w.height = std::stoi(rect[2]);
    }
    return w;
}

class SwayWindowTest : public WindowShotFixture {
protected:
    SwayWindowTest() : WindowShotFixture("sway-window") {}

    void SetUp() override {
        WindowShotFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string why;
        if (!SwayServer::Installed())
            GTEST_SKIP() << "sway is not installed (apt-get install sway)";
        if (!SwayServer::InputToolsInstalled(&why)) GTEST_SKIP() << why;
        ASSERT_TRUE(sway_.Start(kOutputWidth, kOutputHeight, &why)) << why;
        ASSERT_TRUE(sway_.HoldKeyboard(&why)) << why;
    }
    void TearDown() override {
        demo_.reset();
        WindowShotFixture::TearDown();
    }

    void Launch(std::vector<std::string> args = {}) {
        args.insert(args.begin(), KIT_DEMO);
        demo_ = std::make_unique<ChildProcess>();
        ASSERT_TRUE(demo_->Start(args, sway_.ClientEnv()));
    }

    // The window named so in sway's tree once it has its size and, when asked,
    // sway's border: sway may map the window before it applies the decoration
    // mode the window asked for, so under load the tree can lag behind.
    std::optional<SwayWindow> WaitForWindow(const std::string& name, const char* border = nullptr) {
        std::optional<SwayWindow> w;
        for (int waited = 0; waited < settle_ms_; waited += kPollMs) {
            w = FindInTree(sway_.Message({"-t", "get_tree"}), name);
            if (w && w->width > 0 && (border == nullptr || w->border == border)) return w;
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        }
        return w && w->width > 0 ? w : std::nullopt;
    }

    kit::render::ImagePtr SwayShot() {
        const std::string path = (dir_ / "sway.png").string();
        if (!sway_.Shot(path)) return nullptr;
        std::string error;
        kit::render::ImagePtr shot;
        kit::render::LoadPng(path, &shot, &error);
        return shot;
    }

    void ExpectExitZero() {
        int status = 0;
        ASSERT_TRUE(demo_->WaitForExit(kExitTimeoutMs, &status)) << "still running";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "wait status " << status << "; stderr: " << demo_->Err();
    }

    SwayServer sway_;
};

TEST_F(SwayWindowTest, AFixedSizeWindowFloatsWithSwaysTitleBarAndClosesWithStatusZero) {
    Launch();
    const std::optional<SwayWindow> w = WaitForWindow("Kit Window Demo", "normal");
    ASSERT_TRUE(w) << "no window in sway's tree; the demo said: " << demo_->Err();
    EXPECT_EQ(w->type, "floating_con") << "tiled: the window did not say it has one size";
    EXPECT_EQ(w->border, "normal") << "sway does not draw its title bar";
    EXPECT_EQ(w->width, kWidth);
    EXPECT_EQ(w->height, kHeight);
    EXPECT_NE(sway_.Message({"-t", "get_tree"}).find(std::string("\"app_id\": \"") + kAppId),
              std::string::npos);

    // The content, swatch and all, with no title bar of the kit's above it.
    kit::render::ImagePtr swatch = kit::render::NewImage(kSwatchSide, kSwatchSide);
    for (int y = 0; y < kSwatchSide; ++y)
        for (int x = 0; x < kSwatchSide; ++x) {
            const bool edge = x == 0 || y == 0 || x == kSwatchSide - 1 || y == kSwatchSide - 1;
            swatch->Row(y)[x] = 0xff000000 | (edge ? kBlue : kRed);
        }
    kit::render::ImagePtr shot = SwayShot();
    ASSERT_TRUE(shot);
    const std::optional<Place> at = Find(shot.get(), swatch.get());
    ASSERT_TRUE(at) << "the content is not on sway's output";
    const int top = at->y - kSwatchTop;
    ASSERT_GT(top, 1);
    EXPECT_NE(Pixel(shot.get(), at->x, top - 1), kKitTitle);

    sway_.Message({"[app_id=\"" + std::string(kAppId) + "\"]", "kill"});
    ExpectExitZero();
}

// Return invokes the default button, which opens the alert; Escape answers
// it, and so does sway's close, which the kit cannot take away from it.
TEST_F(SwayWindowTest, KeysReachTheWindowAndTheAlertAndClosingTheAlertIsEscape) {
    Launch({"--alert"});
    ASSERT_TRUE(WaitForWindow("Kit Window Demo")) << demo_->Err();
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i == 1 ? "Escape" : "sway's close");
        ASSERT_TRUE(sway_.Key("Return"));
        ASSERT_TRUE(demo_->WaitForLines("invoked", i, kToolTimeoutMs)) << demo_->Out();
        const std::optional<SwayWindow> alert = WaitForWindow("Demo Alert");
        ASSERT_TRUE(alert) << "no alert in sway's tree";
        EXPECT_EQ(alert->type, "floating_con");
        if (i == 1) {
            ASSERT_TRUE(sway_.Key("Escape"));
        } else {
            sway_.Message({"[title=\"Demo Alert\"]", "kill"});
        }
        ASSERT_TRUE(demo_->WaitForLines("alert 0", i, kToolTimeoutMs)) << demo_->Out();
    }
    sway_.Message({"[app_id=\"" + std::string(kAppId) + "\"]", "kill"});
    ExpectExitZero();
}

// The output's scale changed while the program runs: the window paints
// at the new scale (its swatch's one-pixel outline two sharp pixels wide),
// not an upscaled copy of the old frame.
TEST_F(SwayWindowTest, TheWindowFollowsItsOutputsScaleWhileItRuns) {
    Launch();
    ASSERT_TRUE(WaitForWindow("Kit Window Demo"));
    constexpr int kScale = 2;
    const kit::render::ImagePtr sharp =
        kit::render::NewImage(kSwatchSide * kScale, kSwatchSide * kScale);
    for (int y = 0; y < sharp->h; ++y)
        for (int x = 0; x < sharp->w; ++x) {
            const bool edge =
                x < kScale || y < kScale || x >= sharp->w - kScale || y >= sharp->h - kScale;
            sharp->Row(y)[x] = 0xff000000 | (edge ? kBlue : kRed);
        }
    sway_.Message({"output", "*", "scale", std::to_string(kScale)});
    // The output is half as wide in logical pixels now: the window goes to
    // its corner, where all of its content still shows.
    sway_.Message({std::string("[app_id=\"") + kAppId + "\"]", "move", "position", "0", "0"});
    // Found by its swatch, which looks the same either way; then its button's
    // label: text painted at scale 2 has pixel pairs an upscaled copy of
    // scale 1 never has, where every aligned 2 x 2 block is of one colour.
    std::optional<Place> at;
    int finer = 0;
    for (int waited = 0; waited < settle_ms_ && finer == 0; waited += kPollMs) {
        const kit::render::ImagePtr shot = SwayShot();
        at = shot ? Find(shot.get(), sharp.get()) : std::nullopt;
        if (at) {
            const int left = at->x - kSwatchLeft * kScale, top = at->y - kSwatchTop * kScale;
            for (int y = top + kLabelTop * kScale; y < top + kLabelBottom * kScale; y += kScale)
                for (int x = left + kLabelLeft * kScale; x < left + kLabelRight * kScale;
                     x += kScale) {
                    const uint32_t first = Pixel(shot.get(), x, y);
                    if (Pixel(shot.get(), x + 1, y) != first ||
                        Pixel(shot.get(), x, y + 1) != first ||
                        Pixel(shot.get(), x + 1, y + 1) != first)
                        ++finer;
                }
        }
        if (finer == 0) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    EXPECT_TRUE(at) << "the swatch never showed sharp at scale " << kScale;
    EXPECT_GT(finer, 0) << "the window shows an upscaled copy of its frame at scale 1";
    sway_.Message({"output", "*", "scale", "1"});
}

}  // namespace
}  // namespace pentova::testing
