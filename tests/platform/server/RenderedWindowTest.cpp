// Windows as the offscreen driver draws them: pixel checks of the look the
// game relies on, and whole windows against reference images.

#include <Alert.h>
#include <Box.h>
#include <Button.h>
#include <Message.h>
#include <StringView.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "HeadlessTest.h"
#include "ImageCompare.h"
#include "OffscreenDriver.h"
#include "Png.h"
#include "TestApp.h"

namespace {

using kit::render::ImagePtr;

constexpr rgb_color kBoard = {219, 219, 219, 255};
constexpr int kInk = 100;  // a channel at or below this is text, not background

struct Pixel {
    uint8_t r, g, b;
    // The lowest of the three channels, so coloured text counts as dark too: (200, 40, 90) gives
    // 40.
    int Darkest() const { return std::min({r, g, b}); }
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};

// The pitch is in bytes and a pixel takes four, so pitch / 4 is the step from one row to the next;
// it may be more than the width. Alpha in the top byte is dropped. There is no bounds check: x and
// y must lie inside the image.
Pixel At(kit::render::Image* surface, int x, int y) {
    const auto* row = static_cast<const uint32_t*>(surface->pixels) + y * (surface->pitch / 4);
    const uint32_t argb = row[x];
    return Pixel{static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                 static_cast<uint8_t>(argb)};
}

// The darkest channel inside an inclusive rectangle.
int Darkest(kit::render::Image* surface, BRect r) {
    // Stays 255 when the rectangle is empty, which reads as no ink at all.
    int darkest = 255;
    for (int y = static_cast<int>(r.top); y <= static_cast<int>(r.bottom); ++y)
        for (int x = static_cast<int>(r.left); x <= static_cast<int>(r.right); ++x)
            darkest = std::min(darkest, At(surface, x, y).Darkest());
    return darkest;
}

// Leftmost and rightmost columns holding ink inside `r`; -1 when none.
std::pair<int, int> InkColumns(kit::render::Image* surface, BRect r) {
    int first = -1, last = -1;
    // Goes column by column from the left, so the first column with ink sets `first` and each
    // later one moves `last`. One dark pixel settles a column, hence the break.
    for (int x = static_cast<int>(r.left); x <= static_cast<int>(r.right); ++x) {
        for (int y = static_cast<int>(r.top); y <= static_cast<int>(r.bottom); ++y) {
            if (At(surface, x, y).Darkest() > kInk) continue;
            if (first < 0) first = x;
            last = x;
            break;
        }
    }
    return {first, last};
}

// Fixture for a 200 by 80 window filled by one grey board. A test adds its views to the board,
// calls Run once, then alternates Change and Render. Views added before Run need no lock, since
// the window's thread has not been started by then; later changes must go through Change.
class RenderedWindow : public testing::Test {
protected:
    void SetUp() override {
        // After the session: the offscreen driver replaces the headless one.
        kit::server::DisplayServer::InstallDriver(std::make_unique<kit::server::OffscreenDriver>());
        app = std::make_unique<TestApp>();
        // Both edges of a BRect count: 100 to 299 is 200 pixels wide, 100 to 179 is 80 high. The
        // board repeats that size from 0, 0, so view coordinates on the board equal pixel
        // coordinates in the rendered image.
        window = new TestWindow(BRect(100, 100, 299, 179), "render");
        board = new BView(BRect(0, 0, 199, 79), "board", B_FOLLOW_ALL, B_WILL_DRAW);
        board->SetViewColor(kBoard);
        window->AddChild(board);
    }
    void TearDown() override {
        // The application must not be deleted while its Run is still going in the session's
        // thread, so stop and join come before the reset.
        session.Stop();
        EXPECT_TRUE(session.JoinRun());
        app.reset();
    }
    void Run() {
        window->Show();
        session.StartRun(app.get());
        // Rendering is only meaningful once the first drawing is done. A failed assertion here
        // leaves just this helper; the test itself goes on.
        ASSERT_TRUE(session.WaitIdle());
    }
    // Changes the views on the window's thread's behalf, then waits for the frame.
    template <typename F>
    void Change(F&& change) {
        // The lock is released before waiting, because the window's thread needs it to draw the
        // change.
        ASSERT_TRUE(window->Lock());
        change();
        window->Unlock();
        ASSERT_TRUE(session.WaitIdle());
    }
    ImagePtr Render(BWindow* which = nullptr) {
        // Without an argument the fixture's own window is rendered. A failure can only be noted
        // here, as a function that returns a value cannot use ASSERT, so callers check the pointer
        // again.
        ImagePtr surface = session.Render(which != nullptr ? which : window);
        EXPECT_TRUE(surface);
        return surface;
    }

    // Declared first, so it is built before SetUp installs the driver and destroyed after the
    // other members.
    kit::testing::HeadlessSession session;
    std::unique_ptr<TestApp> app;
    TestWindow* window = nullptr;
    BView* board = nullptr;
};

TEST_F(RenderedWindow, AFancyBorderIsDrawnAndThenGone) {
    auto* box = new BBox(BRect(20, 10, 99, 69), nullptr);
    board->AddChild(box);
    Run();
    const Pixel background = {kBoard.red, kBoard.green, kBoard.blue};
    ImagePtr fancy = Render();
    ASSERT_TRUE(fancy);
    // The centre of the box must show the board, since a border may not fill what it surrounds.
    EXPECT_EQ(At(fancy.get(), 60, 40), background) << "inside the box";
    // Somewhere on the left edge the engraved border differs from the board.
    bool edge_drawn = false;
    // The box starts at x = 20. Any of three columns will do, so the test does not fix the exact
    // shade or place of the engraving.
    for (int x = 20; x <= 22; ++x) edge_drawn |= !(At(fancy.get(), x, 40) == background);
    EXPECT_TRUE(edge_drawn);

    Change([&] { box->SetBorder(B_NO_BORDER); });
    ImagePtr none = Render();
    ASSERT_TRUE(none);
    // Checks two columns beyond the earlier range on either side, so remains of the old border
    // next to its place would show as well.
    for (int x = 18; x <= 24; ++x) EXPECT_EQ(At(none.get(), x, 40), background) << x;
}

TEST_F(RenderedWindow, AlignmentPutsTheTextAtTheRightPlace) {
    const BRect frame(10, 10, 189, 29);
    auto* label = new BStringView(frame, "value", "375");
    board->AddChild(label);
    Run();
    struct Case {
        alignment align;
        const char* name;
    };
    const Case cases[] = {
        {B_ALIGN_LEFT, "left"}, {B_ALIGN_RIGHT, "right"}, {B_ALIGN_CENTER, "centre"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One label goes through all alignments in turn, so text left over from the previous one
        // would widen the ink and fail the width check below.
        Change([&] { label->SetAlignment(c.align); });
        ImagePtr surface = Render();
        ASSERT_TRUE(surface);
        const auto [first, last] = InkColumns(surface.get(), frame);
        ASSERT_GE(first, 0) << "no text drawn";
        const int width = last - first;
        // The text must be much narrower than the 180 pixel frame; ink spanning the frame would
        // satisfy both the left and the right check.
        EXPECT_LT(width, 40);
        switch (c.align) {
            case B_ALIGN_LEFT:
                // The margin of 3 allows for the blank space around a glyph: left means ink from x
                // = 13 or before, right means ink to 186 or beyond, and centre means a middle
                // within 3 of 99.5.
                EXPECT_LE(first, frame.left + 3);
                break;
            case B_ALIGN_RIGHT:
                EXPECT_GE(last, frame.right - 3);
                break;
            case B_ALIGN_CENTER:
                EXPECT_NEAR((first + last) / 2.0, (frame.left + frame.right) / 2.0, 3);
                break;
        }
        EXPECT_EQ(InkColumns(surface.get(), BRect(0, 0, 9, 79)).first, -1)
            << "nothing left of the frame";
    }
}

TEST_F(RenderedWindow, ADisabledButtonHasAGreyLabel) {
    auto* button = new BButton(BRect(20, 20, 119, 49), "ones", "Sixes", new BMessage(1));
    board->AddChild(button);
    Run();
    // Lies well inside the button's frame of 20 to 119 by 20 to 49, so that the dark border is not
    // taken for the label.
    const BRect label_area(35, 27, 104, 42);
    ImagePtr enabled = Render();
    ASSERT_TRUE(enabled);
    EXPECT_LE(Darkest(enabled.get(), label_area), 60) << "an enabled label is near black";
    Change([&] { button->SetEnabled(false); });
    ImagePtr disabled = Render();
    ASSERT_TRUE(disabled);
    // The two limits leave a gap, 60 for enabled and above 100 for disabled, so a label that
    // barely changes fails one of them.
    EXPECT_GT(Darkest(disabled.get(), label_area), kInk) << "a disabled label is grey";
}

TEST_F(RenderedWindow, TheOffscreenDriverWritesPng) {
    Run();
    const std::string path = testing::TempDir() + "kit-offscreen.png";
    std::string error;
    ASSERT_EQ(kit::server::OffscreenDriver::SaveWindowPng(kit::server::DisplayServer::Get(),
                                                          session.IdOf(window), path, &error),
              B_OK)
        << error;
    ImagePtr loaded;
    ASSERT_EQ(kit::render::LoadPng(path, &loaded, &error), B_OK) << error;
    EXPECT_EQ(loaded->w, 200);
    EXPECT_EQ(loaded->h, 80);
    EXPECT_EQ(kit::server::OffscreenDriver::SaveWindowPng(kit::server::DisplayServer::Get(), 4242,
                                                          path, &error),
              B_NO_INIT);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    unlink(path.c_str());
}

// Whole windows against images in ref/; KIT_UPDATE_REFERENCES=1 rewrites them.
// Exact: the renderer, its fonts and FreeType are the same Debian packages
// wherever the tests run, and an unchanged frame differs in no pixel.
class ReferenceWindow : public RenderedWindow {
protected:
    void Expect(BWindow* which, const std::string& name) {
        ImagePtr surface = Render(which);
        ASSERT_TRUE(surface);
        mkdir(KIT_WINDOW_OUT_DIR, 0755);
        std::string message;
        EXPECT_EQ(kit::render::ImageCompare::CheckReference(
                      surface.get(), Reference(name),
                      std::string(KIT_WINDOW_OUT_DIR "/") + name + ".png", {}, &message),
                  B_OK)
            << message;
    }
    static std::string Reference(const std::string& name) {
        return std::string(KIT_WINDOW_REF_DIR "/") + name + ".png";
    }
    // The views of ref/controls.png.
    void AddControls() {
        auto* box = new BBox(BRect(5, 5, 94, 74), nullptr);
        board->AddChild(box);
        auto* plain = new BBox(BRect(100, 45, 194, 74), nullptr);
        plain->SetBorder(B_PLAIN_BORDER);
        board->AddChild(plain);
        auto* caption = new BStringView(BRect(10, 10, 89, 22), "caption", "Top Score");
        board->AddChild(caption);
        auto* value = new BStringView(BRect(10, 24, 89, 36), "value", "63");
        value->SetAlignment(B_ALIGN_RIGHT);
        board->AddChild(value);
        auto* roll = new BButton(BRect(100, 10, 194, 39), "roll", "Roll", new BMessage(1));
        board->AddChild(roll);
        roll->MakeDefault(true);
        auto* off = new BButton(BRect(10, 45, 89, 69), "off", "Chance", new BMessage(2));
        off->SetEnabled(false);
        board->AddChild(off);
        auto* big = new BStringView(BRect(105, 48, 189, 72), "grand", "375");
        BFont font(be_bold_font);
        font.SetSize(20);
        big->SetFont(&font);
        big->SetAlignment(B_ALIGN_CENTER);
        board->AddChild(big);
    }
};

TEST_F(ReferenceWindow, Controls) {
    AddControls();
    Run();
    Expect(window, "controls");
}

struct ChangedText {
    const char* view;
    const char* text;
};

// Found by googletest through the argument's type; without it a failing parameter would be printed
// as raw bytes.
void PrintTo(const ChangedText& change, std::ostream* out) {
    *out << change.view << " = " << change.text;
}

class ChangedControls : public ReferenceWindow, public testing::WithParamInterface<ChangedText> {};

// The comparison must see one changed digit, in small text and in large.
TEST_P(ChangedControls, NoLongerMatchTheReference) {
    AddControls();
    auto* label = dynamic_cast<BStringView*>(board->FindView(GetParam().view));
    ASSERT_NE(label, nullptr);
    label->SetText(GetParam().text);
    Run();
    ImagePtr surface = Render();
    ASSERT_TRUE(surface);
    std::string error;
    ImagePtr reference;
    ASSERT_EQ(kit::render::LoadPng(Reference("controls"), &reference, &error), B_OK) << error;
    EXPECT_EQ(kit::render::ImageCompare::Compare(surface.get(), reference.get(), {}, &error),
              B_MISMATCHED_VALUES);
}

INSTANTIATE_TEST_SUITE_P(Digits, ChangedControls,
                         testing::Values(ChangedText{"value", "68"}, ChangedText{"grand", "0"}),
                         [](const testing::TestParamInfo<ChangedText>& info) {
                             // Becomes the end of the test's name, which allows only letters,
                             // digits and underscores; the view names fit and differ from each
                             // other.
                             return std::string(info.param.view);
                         });

TEST_F(ReferenceWindow, GameOverAlert) {
    class Asking : public BHandler {
    public:
        // Go() waits for an answer, so it is called from the window's thread by way of a message.
        // Called from the test directly, it would block the very thread that has to press the key.
        void MessageReceived(BMessage*) override {
            (new BAlert("", "Game Over!\n\nTo play again hit 'New Game'.", "Okie Doke"))->Go();
        }
    };
    Asking asking;
    window->AddHandler(&asking);
    Run();
    BMessage ask(1);
    ASSERT_EQ(window->PostMessage(&ask, &asking), B_OK);
    ASSERT_TRUE(session.WaitIdle());
    BWindow* alert = session.ModalWindow();
    ASSERT_NE(alert, nullptr);
    Expect(alert, "alert");
    // Enter presses the alert's only button, which ends Go() and lets the handler return before it
    // is removed.
    ASSERT_TRUE(session.KeyDown(alert, B_ENTER));
    ASSERT_TRUE(session.WaitIdle());
    ASSERT_TRUE(window->Lock());
    // The handler lives on the test's stack, so the window must let go of it before the test
    // returns; TearDown would be too late.
    window->RemoveHandler(&asking);
    window->Unlock();
}

}  // namespace
