// The application shell on the headless driver: start-up, file references
// forwarded to the board, and shut-down.
#include <AppDefs.h>
#include <Box.h>
#include <Entry.h>
#include <Message.h>
#include <StringView.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>

#include "HeadlessTest.h"
#include "Pentova.h"
#include "PentovaView.h"
#include "PentovaWindow.h"
#include "ScratchDir.h"

int pentova_main(int argc, char** argv);

namespace {

namespace fs = std::filesystem;

// An application that can refuse to quit, so messages can still reach it
// after its window has closed.
class HoldOpenApplication : public PentovaApplication {
public:
    bool QuitRequested() override { return may_quit.load(); }
    // Atomic because the test sets it while the application's own thread may be reading it.
    std::atomic<bool> may_quit{false};
};

// Standard output of this process, captured into a file while alive.
class StdoutCapture {
public:
    StdoutCapture()
        : path_(fs::temp_directory_path() / ("pentova-out-" + std::to_string(getpid()))) {
        // Text already buffered belongs to the real output, so it is flushed before the descriptor
        // changes hands.
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        FILE* f = std::fopen(path_.c_str(), "w");
        // Descriptor 1 now refers to the file and keeps it open, so the stream itself can be
        // closed at once.
        dup2(fileno(f), STDOUT_FILENO);
        std::fclose(f);
    }
    ~StdoutCapture() {
        // Does nothing if Text() has already restored the output; otherwise a test that returns
        // early still gets its standard output back.
        Restore();
        fs::remove(path_);
    }
    // Ends the capture before reading, so output printed after this call goes to the real standard
    // output. A second call reads the same text again.
    std::string Text() {
        Restore();
        std::ifstream in(path_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    void Restore() {
        if (saved_ < 0) return;
        // Must come before the dup2 below, or captured text still in the buffer would end up on
        // the real output and be absent from the file.
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        // Marks the descriptor as given back, so a later call cannot close a number that has since
        // been reused.
        saved_ = -1;
    }
    fs::path path_;
    int saved_ = -1;
};

int Occurrences(const std::string& text, const std::string& word) {
    int n = 0;
    // The search resumes one character after each match, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

bool AllDiceFramed(PentovaView* view) {
    for (BBox* box :
         {view->Box_dice1, view->Box_dice2, view->Box_dice3, view->Box_dice4, view->Box_dice5})
        if (box->Border() != B_FANCY_BORDER) return false;
    return true;
}

TEST(ApplicationTest, StartUpBuildsOneFixedWindowWithTheBoard) {
    // Declared before the application, so it is destroyed after it.
    kit::testing::HeadlessSession session;
    PentovaApplication app;
    session.StartRun(&app);
    ASSERT_TRUE(session.WaitIdle());
    ASSERT_EQ(session.Windows().size(), 1u);
    BWindow* window = session.Windows()[0];
    EXPECT_EQ(window, app.window);
    EXPECT_EQ(window->Frame(), BRect(200, 200, 582, 600));
    EXPECT_STREQ(window->Title(), "Pentova");
    EXPECT_EQ(window->Type(), B_TITLED_WINDOW);
    EXPECT_EQ(window->Flags(), 0x42u);
    EXPECT_EQ(window->Workspaces(), 0u);
    ASSERT_EQ(window->CountChildren(), 1);
    auto* board = dynamic_cast<PentovaView*>(window->ChildAt(0));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board, app.window->view);
    // The window is 582 - 200 = 382 wide and 600 - 200 = 400 high, so the board fills it exactly.
    EXPECT_EQ(board->Frame(), BRect(0, 0, 382, 400));
    EXPECT_STREQ(board->Name(), "myview");
    EXPECT_EQ(board->ResizingMode(), 0x1234u);
    EXPECT_EQ(board->Flags(), 0x20000000u);
    const rgb_color color = board->ViewColor();
    EXPECT_EQ(color.red, 219);
    EXPECT_EQ(color.green, 219);
    EXPECT_EQ(color.blue, 219);
    EXPECT_EQ(color.alpha, 255);
    EXPECT_EQ(board->CountChildren(), 66) << "the whole board exists before the window shows";
}

TEST(ApplicationTest, RefsReceivedForwardsOnlyTheFirstReference) {
    ScratchDir files;
    const std::string first = files.Write("first-file.txt", "x");
    kit::testing::HeadlessSession session;
    PentovaApplication app;
    session.StartRun(&app);
    ASSERT_TRUE(session.WaitIdle());
    PentovaView* board = app.window->view;
    // The starting state matters: the frames must be seen to change later, which proves that the
    // message reached the board.
    ASSERT_TRUE(AllDiceFramed(board));

    BMessage refs(B_REFS_RECEIVED);
    for (const std::string& path :
         {first, files.Write("second-file.txt", "x"), files.Write("third-file.txt", "x")}) {
        entry_ref ref;
        ASSERT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK);
        refs.AddRef("refs", &ref);
    }
    std::string out;
    {
        StdoutCapture capture;
        ASSERT_EQ(app.PostMessage(&refs), B_OK);
        ASSERT_TRUE(session.WaitIdle());
        // Read only after the session is idle, because the message is handled on another thread
        // and the dump may not be printed when PostMessage returns.
        out = capture.Text();
    }
    EXPECT_NE(out.find("first-file.txt"), std::string::npos) << out;
    EXPECT_EQ(out.find("second-file.txt"), std::string::npos) << out;
    EXPECT_EQ(out.find("third-file.txt"), std::string::npos) << out;
    EXPECT_NE(out.find("DATA"), std::string::npos) << out;
    EXPECT_EQ(Occurrences(out, "BMessage"), 1) << "one dump: " << out;
    // The board only refreshes: the frames follow the (free) dice, nothing else.
    EXPECT_FALSE(AllDiceFramed(board));
    EXPECT_STREQ(board->ID_DICE6->Text(), "press");
    EXPECT_STREQ(board->ID_GRAND_TOTAL->Text(), "0");
}

TEST(ApplicationTest, RefsReceivedWithoutRefsDoesNothing) {
    kit::testing::HeadlessSession session;
    PentovaApplication app;
    session.StartRun(&app);
    ASSERT_TRUE(session.WaitIdle());
    std::string out;
    {
        StdoutCapture capture;
        BMessage refs(B_REFS_RECEIVED);
        // The message has the right code and is not empty, but lacks the "refs" field that the
        // handler looks for.
        refs.AddString("name", "not a ref");
        ASSERT_EQ(app.PostMessage(&refs), B_OK);
        ASSERT_TRUE(session.WaitIdle());
        out = capture.Text();
    }
    EXPECT_EQ(out, "");
    EXPECT_TRUE(AllDiceFramed(app.window->view)) << "nothing reached the board";
}

TEST(ApplicationTest, RefsAfterTheWindowClosedAreNotForwarded) {
    ScratchDir files;
    kit::testing::HeadlessSession session;
    HoldOpenApplication app;
    session.StartRun(&app);
    ASSERT_TRUE(session.WaitIdle());
    ASSERT_TRUE(session.Close(app.window));
    ASSERT_TRUE(session.WaitIdle());
    // Makes sure the window is really gone before the message is posted; otherwise the test would
    // pass without trying the case it is for.
    ASSERT_EQ(app.CountWindows(), 0);

    BMessage refs(B_REFS_RECEIVED);
    entry_ref ref;
    ASSERT_EQ(get_ref_for_path(files.Write("late.txt", "x").c_str(), &ref), B_OK);
    refs.AddRef("refs", &ref);
    {
        StdoutCapture capture;
        ASSERT_EQ(app.PostMessage(&refs), B_OK);
        ASSERT_TRUE(session.WaitIdle());
        EXPECT_NE(capture.Text().find("late.txt"), std::string::npos)
            << "the dump is still printed";
    }
    // Set before Stop(), since the application would otherwise refuse to quit and the join below
    // would fail.
    app.may_quit = true;
    session.Stop();
    EXPECT_TRUE(session.JoinRun(10000));
}

TEST(ApplicationTest, ClosingTheWindowEndsMainWithStatusZero) {
    kit::testing::HeadlessSession session;
    auto status = std::async(std::launch::async, [] {
        char program[] = "pentova";
        char* argv[] = {program, nullptr};
        return pentova_main(1, argv);
    });
    BWindow* window = nullptr;
    for (int i = 0; i < 500 && !window; ++i) {
        if (!session.Windows().empty())
            window = session.Windows()[0];
        else
            usleep(10000);
    }
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(session.WaitIdle());
    // The window is listed from its construction but takes a close request
    // only once shown; a busy machine can be between the two.
    bool closed = false;
    for (int i = 0; i < 500 && !(closed = session.Close(window)); ++i) usleep(10000);
    if (!closed) session.Stop();  // so the failure below does not wait forever
    EXPECT_TRUE(closed);
    ASSERT_EQ(status.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(status.get(), 0);
}

// Starts the game, presses Roll first and returns the faces shown.
std::string FirstRoll() {
    kit::testing::HeadlessSession session;
    PentovaApplication app;
    session.StartRun(&app);
    EXPECT_TRUE(session.WaitIdle());
    EXPECT_TRUE(session.Click(app.window, BPoint(330, 375)));
    EXPECT_TRUE(session.WaitIdle());
    PentovaView* v = app.window->view;
    std::string faces;
    // The separator keeps empty rows in their place: an empty row then "x" gives "|x|", while "x"
    // then an empty row gives "x||".
    for (BStringView* row : {v->ID_DICE1, v->ID_DICE2, v->ID_DICE3, v->ID_DICE4, v->ID_DICE5,
                             v->ID_DICE6, v->ID_DICE7, v->ID_DICE8, v->ID_DICE9, v->ID_DICE10,
                             v->ID_DICE11, v->ID_DICE12, v->ID_DICE13, v->ID_DICE14, v->ID_DICE15})
        faces += std::string(row->Text()) + "|";
    // The run must have ended before this function returns, because the application is a local
    // object that its thread is still using.
    session.Stop();
    EXPECT_TRUE(session.JoinRun(10000));
    return faces;
}

TEST(ApplicationTest, StartsWithinOneSecondRollTheSameFirstFaces) {
    // Both starts must fall in one second for their faces to be comparable. An unchanged clock
    // after the second start proves that they did; otherwise the pair is thrown away and tried
    // again, up to five times.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const time_t before = time(nullptr);
        const std::string a = FirstRoll();
        const std::string b = FirstRoll();
        if (time(nullptr) != before) continue;  // crossed a second: try again
        EXPECT_EQ(a, b);
        // Guards against two equal strings that show no roll at all, as when both clicks missed
        // the button.
        EXPECT_EQ(a.find("press"), std::string::npos) << "the first roll replaced the hint";
        return;
    }
    // Skipped, not failed: on a slow machine no pair was ever compared, so nothing is known to be
    // wrong.
    GTEST_SKIP() << "could not start twice within one second";
}

}  // namespace
