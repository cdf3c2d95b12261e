#ifndef PENTOVA_TESTS_TRAINER_TRAINERFIXTURE_H
#define PENTOVA_TESTS_TRAINER_TRAINERFIXTURE_H

// The board fixture on the trainer, with the panel, the coach and an engine
// of the test's own to check the panel's figures against.
#include <Button.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "BoardFixture.h"
#include "BoardOverlay.h"
#include "DecisionText.h"
#include "PageStack.h"
#include "PanelReader.h"
#include "TestEngine.h"
#include "TrainerBoardHost.h"
#include "TrainerCoach.h"

using pentova::analysis::DecisionText;

class TrainerTest : public BoardTest {
protected:
    static constexpr int kEngineWaitMs = 120000;
    static constexpr auto kSettleDeadline = std::chrono::seconds(30);
    // The panel's rows, as they are drawn: the heading's, the two lines under
    // it, the table's or the summary's first, and a row's height.
    static constexpr float kHeadingRow = 4, kBestRow = 20, kFinalRow = 34, kTableRow = 52;
    static constexpr float kRowHeight = 14, kModeLeft = 200, kButtonsTop = 358;
    using Row = PanelReader::Row;

    void TearDown() override {
        BoardTest::TearDown();
        gTrainerAdvisor = nullptr;
        gTrainerStatsDir.reset();
        gTrainerStatsLockWait.reset();
        gTrainerReview.reset();
    }

    TrainerWindow* Trainer() const { return static_cast<TrainerWindow*>(window); }
    BRect PanelFrame() const { return Trainer()->pages->Frame(); }
    // What the panel shows now, as a reader takes it in.
    PanelReader Reader() const { return PanelReader(*window, PanelFrame()); }
    // Waits for the engine and then for the window to show what it sent.
    // Then for finished games to be written and their news shown.
    // The window first: what it handled may have asked the engine for more.
    void Settle() {
        ASSERT_TRUE(session.WaitIdle());
        ASSERT_TRUE(Trainer()->coach().engine().waitIdle(kEngineWaitMs));
        ASSERT_TRUE(session.WaitIdle());
        Trainer()->coach().flushKept();
        ASSERT_TRUE(session.WaitIdle());
    }
    void Key(char key) {
        ASSERT_TRUE(session.KeyDown(window, key));
        Settle();
    }
    // Settles until `done` holds, or fails at the deadline.
    template <class F>
    void SettleUntil(F done, const char* what) {
        const auto end = std::chrono::steady_clock::now() + kSettleDeadline;
        for (Settle(); !done(); Settle())
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "no " << what;
    }
    // A new game whose first roll shows 6 6 6 6 2, two rolls left: entering
    // Chance there is a blunder.
    void StartWithFourSixes() { StartAndRoll({6, 6, 6, 6, 2}); }
    // A new game and its first roll, showing `faces`.
    void StartAndRoll(std::initializer_list<int> faces) {
        ScriptedRand::PushFaces({1, 1, 1, 1, 1});
        Start();
        ScriptedRand::PushFaces(faces);
        Roll();
    }
    std::string Turn() const { return Reader().at(kHeadingRow, 0, kModeLeft - 1); }
    std::string Mode() const { return Reader().at(kHeadingRow, kModeLeft); }
    std::string Best() const { return Reader().at(kBestRow); }
    std::string Final() const { return Reader().at(kFinalRow); }
    // The heading of the table's moves, or the summary's first line.
    std::string TableHeading() const { return Reader().at(kTableRow); }
    std::string SummaryLine(int i) const { return Reader().at(kTableRow + kRowHeight * i); }
    // The first line that starts with `prefix`; empty when none shows.
    std::string Line(std::string_view prefix, int below = 0) const {
        return Reader().starting(prefix, below);
    }
    // The table's rows that show anything, top first.
    std::vector<Row> Rows() const { return Reader().rows(); }
    // The panel's note, its wrapped lines joined again: what the foot shows
    // below the statistics.
    std::string Note() const {
        const PanelReader reader = Reader();
        std::string note;
        bool below = false;
        for (const PanelReader::Text& t : reader.texts()) {
            if (t.frame.top >= kButtonsTop) break;
            if (t.text.rfind("Games ", 0) == 0) {
                below = true;
                continue;
            }
            if (below && t.text.rfind("Last scores:", 0) != 0)
                note += (note.empty() ? "" : " ") + t.text;
        }
        return note;
    }
    // A button the reader finds by its label; pressing it clicks its middle.
    bool HasButton(std::string_view label) const { return Reader().button(label) != nullptr; }
    bool Enabled(std::string_view label) const {
        const PanelReader reader = Reader();
        const kit::AccessNode* b = reader.button(label);
        return b && (b->states & kit::kAccessSensitive) != 0;
    }
    void Press(std::string_view label) {
        const PanelReader reader = Reader();
        const kit::AccessNode* b = reader.button(label);
        ASSERT_TRUE(b) << "no button " << label;
        ASSERT_TRUE(session.Click(window, BPoint(b->left + b->width / 2, b->top + b->height / 2)));
        Settle();
    }
    // The shown view of a kind, anywhere in the window (a chart, the table).
    template <class V>
    V* Shown() const {
        for (int32 i = 0; i < window->CountChildren(); ++i)
            if (V* found = ShownIn<V>(window->ChildAt(i))) return found;
        return nullptr;
    }
    const std::vector<BRect>& Marks() const { return Trainer()->overlay->marks(); }
    // The kept records are read on a thread of their own: waits, against a
    // deadline, until the trainer has them.
    void WaitForKeptRecords() {
        // The window's thread takes the records in: read them under its lock.
        auto none = [this] {
            window->Lock();
            const bool empty = Trainer()->coach().records().entries.empty();
            window->Unlock();
            return empty;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (none() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ASSERT_TRUE(session.WaitIdle());
        }
        ASSERT_FALSE(none()) << "no kept record was read";
        Settle();
    }

    // The reference: the engine itself, asked directly.
    static pentova::strategy::Advisor& Reference() { return TestEngine(); }

private:
    template <class V>
    static V* ShownIn(BView* view) {
        if (!view || view->IsHidden()) return nullptr;
        if (auto* v = dynamic_cast<V*>(view)) return v;
        for (int32 i = 0; i < view->CountChildren(); ++i)
            if (V* found = ShownIn<V>(view->ChildAt(i))) return found;
        return nullptr;
    }
};

#endif
