// A view that draws for itself, as programs on the platform do, through the
// headless and the offscreen driver: every pixel of the window is the one
// its geometry names.

#include <Application.h>
#include <View.h>
#include <Window.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessTest.h"
#include "OffscreenDriver.h"
#include "Png.h"
#include "TestApp.h"

namespace {

using kit::render::ImagePtr;

constexpr int kWidth = 60;
constexpr int kHeight = 50;
// Edges are inclusive, so the view is 40 by 30 pixels and its own coordinates run from 0, 0 to 39,
// 29. Window coordinates are those plus 5.
constexpr BRect kViewFrame(5, 5, 44, 34);
constexpr rgb_color kGrey = {216, 216, 216, 255};  // the window's own colour
constexpr rgb_color kWhite = {255, 255, 255, 255};
constexpr rgb_color kRed = {255, 0, 0, 255};
constexpr rgb_color kBlue = {0, 0, 255, 255};
constexpr rgb_color kGreen = {0, 160, 0, 255};
constexpr rgb_color kBlack = {0, 0, 0, 255};
constexpr rgb_color kNavy = {0, 0, 128, 255};
constexpr rgb_color kYellow = {255, 255, 0, 255};
constexpr rgb_color kMagenta = {255, 0, 255, 255};

// Draws the scene below in its own coordinates; the window puts it at (5, 5).
class ShapesView : public BView {
public:
    // Calls the view's default background white, unlike the window's grey, so a view put in the
    // wrong place shows up along its edges.
    ShapesView() : BView(kViewFrame, "shapes", B_FOLLOW_NONE, B_WILL_DRAW) { SetViewColor(kWhite); }
    void Draw(BRect) override {
        SetHighColor(kRed);
        // Each shape here has its counterpart in Expected, shifted by 5: this one covers 7, 8 to
        // 11, 10 in the window. Changing one side means changing the other.
        FillRect(BRect(2, 3, 6, 5));
        SetHighColor(kBlue);
        StrokeRect(BRect(10, 2, 15, 8));
        SetHighColor(kGreen);
        SetPenSize(3);
        StrokeLine(BPoint(0, 16), BPoint(8, 16));  // the pen sticks out of the view on the left
        // Pen size stays set between calls, so it must go back to 1 or the outlines below would
        // come out three pixels wide.
        SetPenSize(1);
        SetHighColor(kBlack);
        FillEllipse(BRect(20, 10, 29, 19));
        SetHighColor(kNavy);
        SetLowColor(kYellow);
        // The view ends at x = 39, so columns 40 to 45 must be clipped away; in the window the
        // pattern stops at 44.
        FillRect(BRect(30, 0, 45, 3), B_MIXED_COLORS);  // past the view's right edge
        FillRect(BRect(0, 25, 3, 27), B_SOLID_LOW);
        SetHighColor(kMagenta);
        MovePenTo(36, 20);
        // Starts from the pen set by MovePenTo and includes both ends, which makes four pixels on
        // the diagonal.
        StrokeLine(BPoint(39, 23));
        SetHighColor(kBlue);
        StrokeEllipse(BRect(10, 19, 19, 28));
        SetHighColor(kRed);
        FillRoundRect(BRect(22, 22, 31, 27), 2, 2);
    }
};

// The window as it must look, built from the geometry by hand.
class Expected {
public:
    // Starts as a window of plain grey and paints in layers, later calls over earlier ones, so the
    // order matters: the white view first, then its shapes.
    Expected() : pixels_(kWidth * kHeight, kGrey) {
        Fill(5, 5, 44, 34, kWhite);
        Fill(7, 8, 11, 10, kRed);
        // A stroked rectangle is four one-pixel sides through its edge coordinates: 10, 2 to 15, 8
        // in the view becomes 15, 7 to 20, 13, with the inside left white.
        Fill(15, 7, 20, 7, kBlue);
        Fill(15, 13, 20, 13, kBlue);
        Fill(15, 7, 15, 13, kBlue);
        Fill(20, 7, 20, 13, kBlue);
        Fill(5, 20, 14, 22, kGreen);  // 3 px around y = 21, clipped at the view's left
        // A 10 px circle: each row's first and last column, from the top.
        const int spans[10][2] = {{3, 6}, {1, 8}, {1, 8}, {0, 9}, {0, 9},
                                  {0, 9}, {0, 9}, {1, 8}, {1, 8}, {3, 6}};
        // The spans count from the circle's left edge at x = 25: the top row, 3 to 6, fills
        // columns 28 to 31 at y = 15.
        for (int row = 0; row < 10; ++row)
            Fill(25 + spans[row][0], 15 + row, 25 + spans[row][1], 15 + row, kBlack);
        // B_MIXED_COLORS: high where x + y is even (window coordinates).
        for (int y = 5; y <= 8; ++y)
            for (int x = 35; x <= 44; ++x) Set(x, y, (x + y) % 2 == 0 ? kNavy : kYellow);
        // B_SOLID_LOW paints with the low colour, so this is yellow although the high colour is
        // navy.
        Fill(5, 30, 8, 32, kYellow);
        for (int i = 0; i < 4; ++i) Set(41 + i, 25 + i, kMagenta);
        // The same circle's outline, one pixel wide: the columns of each row.
        const std::vector<std::vector<int>> ring = {{3, 4, 5, 6}, {1, 2, 7, 8}, {1, 8}, {0, 9},
                                                    {0, 9},       {0, 9},       {0, 9}, {1, 8},
                                                    {1, 2, 7, 8}, {3, 4, 5, 6}};
        for (int row = 0; row < 10; ++row)
            for (int column : ring[row]) Set(15 + column, 24 + row, kBlue);
        // Corner radius 2 takes exactly the corner pixel.
        Fill(27, 27, 36, 32, kRed);
        // Puts the view's white back on the four corners of the red rectangle just filled.
        for (int x : {27, 36})
            for (int y : {27, 32}) Set(x, y, kWhite);
    }
    // Pixels are stored row by row, so (7, 8) is at 8 * 60 + 7 = 487. Neither this nor Set checks
    // its range.
    rgb_color At(int x, int y) const { return pixels_[y * kWidth + x]; }

private:
    void Set(int x, int y, rgb_color c) { pixels_[y * kWidth + x] = c; }
    void Fill(int left, int top, int right, int bottom, rgb_color c) {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) Set(x, y, c);
    }
    std::vector<rgb_color> pixels_;
};

// Alpha is set to 255 whatever the image holds, so that a result can be compared with the opaque
// colours above.
rgb_color PixelAt(kit::render::Image* surface, int x, int y) {
    const auto* row = static_cast<const uint32_t*>(surface->pixels) + y * (surface->pitch / 4);
    const uint32_t argb = row[x];
    return rgb_color{static_cast<uint8>(argb >> 16), static_cast<uint8>(argb >> 8),
                     static_cast<uint8>(argb), 255};
}

std::string Describe(rgb_color c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// How the test gets the window's pixels from one driver.
struct DriverCase {
    const char* name;
    std::function<void()> install;  // after the session, before the application
    std::function<ImagePtr(kit::testing::HeadlessSession&, BWindow*)> pixels;
};

void PrintTo(const DriverCase& driver, std::ostream* out) { *out << driver.name; }

ImagePtr ThroughPng(kit::testing::HeadlessSession&, BWindow* window) {
    const std::string path =
        testing::TempDir() + "view-pixels-" + std::to_string(getpid()) + ".png";
    std::string error;
    EXPECT_EQ(kit::server::OffscreenDriver::SaveWindowPng(
                  kit::server::DisplayServer::Get(), kit::testing::HeadlessSession::IdOf(window),
                  path, &error),
              B_OK)
        << error;
    ImagePtr surface;
    EXPECT_EQ(kit::render::LoadPng(path, &surface, &error), B_OK) << error;
    unlink(path.c_str());
    return surface;
}

// Both drivers run the same tests against the same expected pixels. The headless case installs
// nothing because the session starts out with that driver.
const DriverCase kDrivers[] = {
    {"headless", [] {},
     [](kit::testing::HeadlessSession& session, BWindow* window) {
         return session.Render(window);
     }},
    {"offscreen",
     [] {
         kit::server::DisplayServer::InstallDriver(
             std::make_unique<kit::server::OffscreenDriver>());
     },
     ThroughPng},
};

class ViewPixels : public testing::TestWithParam<DriverCase> {};

TEST_P(ViewPixels, EveryPixelIsTheOneTheDrawingCallsName) {
    kit::testing::HeadlessSession session;
    GetParam().install();
    TestApp app;
    // Since both edges count, the right one is 100 + 60 - 1 = 159; without the -1 the window would
    // be 61 pixels wide and fail the size check below.
    auto* window = new TestWindow(BRect(100, 100, 100 + kWidth - 1, 100 + kHeight - 1), "shapes");
    window->AddChild(new ShapesView());
    window->Show();
    session.StartRun(&app);
    ASSERT_TRUE(session.WaitIdle());

    ImagePtr surface = GetParam().pixels(session, window);
    ASSERT_TRUE(surface);
    ASSERT_EQ(surface->w, kWidth);
    ASSERT_EQ(surface->h, kHeight);
    const Expected expected;
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const rgb_color got = PixelAt(surface.get(), x, y);
            if (got == expected.At(x, y)) continue;
            // Reports the first ten wrong pixels and counts the rest, so a shifted shape does not
            // flood the log with up to 3000 lines.
            if (++wrong <= 10)
                ADD_FAILURE() << "(" << x << ", " << y << "): " << Describe(got) << " instead of "
                              << Describe(expected.At(x, y));
        }
    }
    EXPECT_EQ(wrong, 0);
    // The application is a local variable, so its Run must have ended before the test returns and
    // destroys it.
    session.Stop();
    EXPECT_TRUE(session.JoinRun());
}

// Draws "Hi" twice from the pen, in black, and keeps what it measured.
class TextView : public BView {
public:
    TextView() : BView(kViewFrame, "text", B_FOLLOW_NONE, B_WILL_DRAW) { SetViewColor(kWhite); }
    void Draw(BRect) override {
        SetHighColor(kBlack);
        // DrawString starts at the pen, with y as the baseline, and moves the pen on by the text's
        // width. The second string relies on that move.
        MovePenTo(kPenX, kBaseline);
        DrawString("Hi");
        after_first = PenLocation();
        DrawString("Hi");
        // Measured during Draw with the font in force there; the test reads the values only after
        // WaitIdle, when drawing is over.
        width = StringWidth("Hi");
        GetFontHeight(&height);
    }
    static constexpr float kPenX = 4;
    static constexpr float kBaseline = 20;
    BPoint after_first;
    float width = 0;
    font_height height{};
};

struct Ink {
    // The starting values are inside out, so the first ink pixel replaces all four through min and
    // max. If there is none, right stays below left, which is how the test recognises emptiness.
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
};

Ink InkIn(kit::render::Image* surface, int left, int right) {
    Ink ink;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = left; x <= right; ++x) {
            const rgb_color c = PixelAt(surface, x, y);
            // Whatever is neither the view's white nor the window's grey counts, so the pale edges
            // of smoothed glyphs are ink too.
            if (c == kWhite || c == kGrey) continue;
            ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y),
                   std::max(ink.bottom, y)};
        }
    }
    return ink;
}

TEST_P(ViewPixels, DrawStringInksFromThePenBetweenAscentAndDescent) {
    kit::testing::HeadlessSession session;
    GetParam().install();
    TestApp app;
    auto* window = new TestWindow(BRect(100, 100, 100 + kWidth - 1, 100 + kHeight - 1), "text");
    auto* view = new TextView();
    window->AddChild(view);
    window->Show();
    session.StartRun(&app);
    ASSERT_TRUE(session.WaitIdle());
    ImagePtr surface = GetParam().pixels(session, window);
    ASSERT_TRUE(surface);

    // A width of 0 would make both strings start at the same place and leave no columns to search.
    ASSERT_GT(view->width, 0);
    EXPECT_EQ(view->after_first, BPoint(TextView::kPenX + view->width, TextView::kBaseline));
    // From view to window coordinates: the pen starts at 5 + 4 = 9 and the baseline lies at 5 + 20
    // = 25.
    const int origin = static_cast<int>(kViewFrame.left + TextView::kPenX);
    const int second = origin + static_cast<int>(view->width);
    const int baseline = static_cast<int>(kViewFrame.top + TextView::kBaseline);
    for (int start : {origin, second}) {
        SCOPED_TRACE(start);
        // Looks at one string's columns at a time; the -1 keeps the first column of the next
        // string out.
        const Ink ink = InkIn(surface.get(), start, start + static_cast<int>(view->width) - 1);
        ASSERT_GE(ink.right, ink.left) << "no ink";
        // Rows count downwards, so the ascent is subtracted from the baseline for the highest row
        // allowed and the descent is added for the lowest.
        EXPECT_GE(ink.top, baseline - static_cast<int>(view->height.ascent));
        EXPECT_LE(ink.bottom, baseline + static_cast<int>(view->height.descent));
    }
    const Ink before = InkIn(surface.get(), 0, origin - 1);
    // An empty result is what is wanted here: no ink in columns 0 to 8.
    EXPECT_LT(before.right, before.left) << "ink left of the pen";
    session.Stop();
    EXPECT_TRUE(session.JoinRun());
}

INSTANTIATE_TEST_SUITE_P(Drivers, ViewPixels, testing::ValuesIn(kDrivers),
                         [](const testing::TestParamInfo<DriverCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
