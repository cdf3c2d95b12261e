#ifndef PENTOVA_TESTS_TRAINER_TRAINERFIXTURE_H
#define PENTOVA_TESTS_TRAINER_TRAINERFIXTURE_H

// The board fixture on the trainer, with the panel, the coach and an engine
// of the test's own to check the panel's figures against.
#include <StringView.h>

#include <vector>

#include "Advisor.h"
#include "BoardFixture.h"
#include "BoardOverlay.h"
#include "ChoiceTable.h"
#include "CoachPanel.h"
#include "DecisionText.h"
#include "TrainerBoardHost.h"
#include "TrainerCoach.h"

using pentova::analysis::DecisionText;

class TrainerTest : public BoardTest {
protected:
    static constexpr int kEngineWaitMs = 120000;

    // One row of the panel's table as it reads.
    struct Row {
        std::string mark, move, final, behind;
    };

    void TearDown() override {
        BoardTest::TearDown();
        gTrainerAdvisor = nullptr;
        gTrainerStatsDir.reset();
        gTrainerStatsLockWait.reset();
        gTrainerReview.reset();
    }

    TrainerWindow* Trainer() const { return static_cast<TrainerWindow*>(window); }
    CoachPanel* Panel() const { return Trainer()->panel; }
    // Waits for the engine and then for the window to show what it sent.
    // Then for finished games to be written and their news shown.
    void Settle() {
        ASSERT_TRUE(Trainer()->coach().engine().waitIdle(kEngineWaitMs));
        ASSERT_TRUE(session.WaitIdle());
        Trainer()->coach().flushKept();
        ASSERT_TRUE(session.WaitIdle());
    }
    void Key(char key) {
        ASSERT_TRUE(session.KeyDown(window, key));
        Settle();
    }
    static std::string Text(BStringView* view) { return view->Text(); }
    // The table's rows that show anything, top first.
    std::vector<Row> Rows() const {
        std::vector<Row> out;
        if (Panel()->choices->IsHidden()) return out;
        for (const ChoiceTable::Row& r : Panel()->choices->rows)
            if (!Text(r.move).empty())
                out.push_back({Text(r.mark), Text(r.move), Text(r.final), Text(r.behind)});
        return out;
    }
    // The panel's note, its wrapped lines joined again.
    std::string Note() const {
        std::string note;
        for (BStringView* line : Panel()->noteLines)
            if (!Text(line).empty()) note += (note.empty() ? "" : " ") + Text(line);
        return note;
    }
    const std::vector<BRect>& Marks() const { return Trainer()->overlay->marks(); }

    // The reference: the engine itself, asked directly.
    static pentova::strategy::Advisor& Reference() {
        static pentova::strategy::Advisor advisor([] {
            pentova::strategy::Advisor::Options o;
            o.cachePath = TRAINER_TEST_CACHE;
            return o;
        }());
        return advisor;
    }
};

#endif
