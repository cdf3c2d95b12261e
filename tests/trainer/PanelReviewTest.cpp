// The review of a finished game: every decision in turn, by keys and by the
// panel's buttons, opened from the costliest decisions or the chart.
#include <Button.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "GameReview.h"
#include "RecordStore.h"
#include "ScoreChart.h"
#include "TrainerFixture.h"

namespace {

// Turn 1 has only its entry to decide; each later turn has a roll and an entry. With 13 categories
// that makes 1 + 2 * 12 = 25.
constexpr int kDecisions = 1 + 2 * (kCategoryCount - 1);  // the first roll of a game is forced

class PanelReviewTest : public TrainerTest {
protected:
    // A whole game: each turn rolls 1 2 3 4 6 and enters the next category.
    void PlayAGame() {
        ScriptedRand::PushFaces({1, 1, 1, 1, 1});
        Start();
        for (int c = 0; c < kCategoryCount; ++c) RollAndEnter({1, 2, 3, 4, 6}, c);
        Settle();
        ASSERT_TRUE(Trainer()->coach().canReview());
    }
    void Arrow(uint32 key) {
        ASSERT_TRUE(session.KeyDown(window, key));
        Settle();
    }
    // "Decision 3 of 25" and "turn 2, roll 1"
    std::string Heading(int step, const char* when) const {
        return "Decision " + std::to_string(step) + " of " + std::to_string(kDecisions) + ", " +
               when;
    }
    std::string Reviewed() const { return Turn() + ", " + Mode(); }
};

TEST_F(PanelReviewTest, ThereIsNothingToReviewBeforeTheGameEnds) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    RollAndEnter({1, 2, 3, 4, 6}, CHANCE);
    Settle();
    Key(kReviewKey);
    EXPECT_FALSE(Trainer()->coach().mode().reviewing());
    EXPECT_FALSE(Enabled("Review (R)"));
    EXPECT_EQ(Turn(), "Turn 2: before the first roll");
}

TEST_F(PanelReviewTest, EveryDecisionIsSteppedThroughByKeysAndButtons) {
    PlayAGame();
    Key(kReviewKey);
    ASSERT_TRUE(Trainer()->coach().mode().reviewing());
    EXPECT_EQ(Reviewed(), Heading(1, "turn 1"));
    EXPECT_EQ(Best().rfind("You entered 1's for 1: ", 0), 0u) << Best();
    EXPECT_EQ(Final().rfind("Best: hold ", 0), 0u);
    int marked = 0;
    for (const Row& r : Rows()) {
        if (r.mark.empty()) continue;
        ++marked;
        EXPECT_EQ(r.move, "1's (1)");
    }
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(Line("Dice "), "Dice 1 2 3 4 6, after roll 1 of 3");
    EXPECT_FALSE(Enabled("\u2190 Previous"));
    EXPECT_FALSE(Marks().empty()) << "the reviewed decision's best is ringed, not live advice";

    struct Move {
        const char* what;
        std::function<void()> go;
        int step;
        const char* when;
    };
    const Move moves[] = {
        {"right", [&] { Arrow(kit::server::kKeyRightArrow); }, 2, "turn 2, roll 1"},
        {"right", [&] { Arrow(kit::server::kKeyRightArrow); }, 3, "turn 2"},
        {"left", [&] { Arrow(kit::server::kKeyLeftArrow); }, 2, "turn 2, roll 1"},
        {"down a turn", [&] { Arrow(kit::server::kKeyDownArrow); }, 4, "turn 3, roll 1"},
        {"up a turn", [&] { Arrow(kit::server::kKeyUpArrow); }, 2, "turn 2, roll 1"},
        {"next button", [&] { Press("Next \u2192"); }, 3, "turn 2"},
        {"previous button", [&] { Press("\u2190 Previous"); }, 2, "turn 2, roll 1"},
        {"left", [&] { Arrow(kit::server::kKeyLeftArrow); }, 1, "turn 1"},
        {"left at the first", [&] { Arrow(kit::server::kKeyLeftArrow); }, 1, "turn 1"},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        m.go();
        EXPECT_EQ(Reviewed(), Heading(m.step, m.when));
    }
    for (int i = 1; i < kDecisions + 2; ++i) Arrow(kit::server::kKeyRightArrow);
    EXPECT_EQ(Reviewed(), Heading(kDecisions, "turn 13"));
    EXPECT_FALSE(Enabled("Next \u2192"));

    Arrow(kit::server::kKeyEscape);
    EXPECT_FALSE(Trainer()->coach().mode().reviewing());
    EXPECT_EQ(Turn(), "Game over");
    Press("Review (R)");
    EXPECT_EQ(Reviewed(), Heading(kDecisions, "turn 13")) << "where it was left";
    Press("Close review (Esc)");
    EXPECT_EQ(Turn(), "Game over");
}

TEST_F(PanelReviewTest, TheCostliestDecisionsAndTheChartOpenTheReviewWhereTheyPoint) {
    PlayAGame();
    const auto* review = &Trainer()->coach().story().review();
    ASSERT_TRUE(review);
    const auto worst = review->costliest(1);
    ASSERT_EQ(worst.size(), 1u);
    int step = 0;  // where the costliest is among the decisions that had a choice
    for (const auto& d : review->decisions())
        if (d.step <= worst[0].step) ++step;
    Click(Reader().frameOf(SummaryLine(2)));
    Settle();
    ASSERT_TRUE(Trainer()->coach().mode().reviewing());
    EXPECT_EQ(Reviewed(),
              Heading(step, DecisionText::when(worst[0].chosen, worst[0].before).c_str()));
    Arrow(kit::server::kKeyEscape);

    ScoreChart* chart = Shown<ScoreChart>();
    ASSERT_NE(chart, nullptr);
    constexpr int kTurn = 5;
    const BPoint point = chart->ConvertToWindow(chart->pointFor(kTurn - 1, chart->series()[4]));
    ASSERT_TRUE(session.Click(window, point));
    Settle();
    EXPECT_EQ(Reviewed(), Heading(2 * kTurn - 2, "turn 5, roll 1"));
}

// The errors (mistakes and blunders) one after another, by keys and
// buttons, skipping every decision between them.
TEST_F(PanelReviewTest, NextAndPreviousErrorSkipToTheMistakesAndBlunders) {
    using pentova::analysis::ErrorClass;
    PlayAGame();
    std::vector<int> errors;  // after the first decision, 1-based among those reviewed
    const auto& decisions = Trainer()->coach().story().review().decisions();
    for (size_t i = 1; i < decisions.size(); ++i)
        if (decisions[i].kind >= ErrorClass::Mistake) errors.push_back(static_cast<int>(i) + 1);
    ASSERT_GE(errors.size(), 2u) << "this game has errors to step between";
    ASSERT_LT(errors.size() + 1, decisions.size()) << "and decisions that are none";
    Key(kReviewKey);
    EXPECT_FALSE(Enabled("\u2190 Error (B)")) << "none before the first decision";
    auto at = [&](int decision) {
        return Turn().rfind("Decision " + std::to_string(decision) + " of ", 0) == 0;
    };
    Key(kNextErrorKey);
    EXPECT_TRUE(at(errors[0])) << Turn();
    EXPECT_NE(Best().find(std::string(ErrorClass::name(decisions[errors[0] - 1].kind))),
              std::string::npos)
        << Best();
    Press("Error (N) \u2192");
    EXPECT_TRUE(at(errors[1])) << Turn();
    Key(kPreviousErrorKey);
    EXPECT_TRUE(at(errors[0])) << Turn();
    for (size_t i = 1; i < errors.size(); ++i) Key(kNextErrorKey);
    EXPECT_TRUE(at(errors.back())) << Turn();
    EXPECT_FALSE(Enabled("Error (N) \u2192")) << "none after the last";
    Key(kNextErrorKey);
    EXPECT_TRUE(at(errors.back())) << "stays at the last error";
    Press("\u2190 Error (B)");
    EXPECT_TRUE(at(errors[errors.size() - 2])) << Turn();
}

// With no game finished in this run, R reviews the newest record kept.
TEST_F(PanelReviewTest, AtStartTheReviewKeyOpensTheNewestKeptRecord) {
    namespace fs = std::filesystem;
    using namespace pentova::analysis;
    const fs::path dir =
        fs::temp_directory_path() / ("pentova-review-kept-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / RecordStore::kFolder);
    const std::string fixture = std::string(RECORDS_DIR) + "/version-1.txt";
    fs::copy_file(fixture, dir / RecordStore::kFolder / "game-20261225-184747.txt");
    gTrainerStatsDir = dir.string();
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    Settle();
    WaitForKeptRecords();
    ASSERT_TRUE(Enabled("Review (R)")) << "a record is kept";
    Key(kReviewKey);
    const auto kept = RecordStore::load(fixture);
    ASSERT_TRUE(kept) << kept.error().reason;
    const GameReview coach = GameReview::of(*kept, Reference()).value();
    EXPECT_EQ(Turn(), "Decision 1 of " + std::to_string(coach.decisions().size()));
    EXPECT_EQ(Best(),
              "You " +
                  DecisionText::done(coach.decisions()[0].chosen, coach.decisions()[0].before) +
                  ": " + DecisionText::costAndClass(coach.decisions()[0].cost));
    Arrow(kit::server::kKeyEscape);
    EXPECT_EQ(Turn(), "Turn 1: before the first roll");
    fs::remove_all(dir);
}

// The list of the games kept: newest first, chosen by the arrows, and the
// one chosen, or one clicked, opens its review.
TEST_F(PanelReviewTest, TheListOfKeptGamesOpensAnyOfThem) {
    namespace fs = std::filesystem;
    using namespace pentova::analysis;
    const fs::path dir =
        fs::temp_directory_path() / ("pentova-review-list-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / RecordStore::kFolder);
    std::stringstream text;
    text << std::ifstream(std::string(RECORDS_DIR) + "/version-1.txt").rdbuf();
    const std::string older = text.str();
    std::string newer = older;  // the same game, a month later
    newer.replace(newer.find("2026-11-02"), 10, "2026-12-02");
    std::ofstream(dir / RecordStore::kFolder / "game-20261102-091500.txt") << older;
    std::ofstream(dir / RecordStore::kFolder / "game-20261202-091500.txt") << newer;
    std::ofstream(dir / RecordStore::kFolder / "game-20261201-000000.txt") << "not a record\n";
    gTrainerStatsDir = dir.string();
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    Settle();
    WaitForKeptRecords();
    Key(kRecordsKey);
    EXPECT_EQ(Turn(), "Kept games: 2");
    EXPECT_EQ(Final(), "1 record could not be read");
    auto row = [&](const char* date) {
        const PanelReader reader = Reader();
        const kit::AccessNode* n = reader.nodeStarting(B_ACCESSIBLE_ROLE_LABEL, date);
        return n ? n->name : std::string("(no row)");
    };
    const std::string score =
        std::to_string(Trainer()->coach().records().entries[0].record.finalScore());
    EXPECT_EQ(row("2026-12-02"), "2026-12-02 09:15: score " + score + ", finished, chosen");
    EXPECT_EQ(row("2026-11-02"), "2026-11-02 09:15: score " + score + ", finished");
    Arrow(kit::server::kKeyDownArrow);
    EXPECT_EQ(row("2026-11-02"), "2026-11-02 09:15: score " + score + ", finished, chosen");
    Arrow(kit::server::kKeyEnter);
    EXPECT_EQ(Turn().rfind("Decision 1 of ", 0), 0u) << Turn();
    ASSERT_TRUE(Trainer()->coach().openedReview());
    EXPECT_EQ(Trainer()->coach().openedReview()->questions().front(),
              Trainer()->coach().records().entries[1].record.start());

    // From the history, its button; a click on a row opens that game.
    Arrow(kit::server::kKeyEscape);
    Key(kHistoryKey);
    Press("Kept games (L)");
    Click(Reader().frameOf("2026-12-02 09:15"));
    Settle();
    EXPECT_EQ(Turn().rfind("Decision 1 of ", 0), 0u) << Turn();
    EXPECT_FALSE(Trainer()->coach().mode().historyShown()) << "the review is not under the history";
    fs::remove_all(dir);
}

}  // namespace
