// The progress view: the trend of every game kept in the statistics and the
// last games' lines, opened and closed by its key, Escape and its buttons.
#include <Button.h>

#include <chrono>
#include <filesystem>
#include <numeric>

#include "AccessBuilder.h"
#include "AccessTree.h"
#include "ChoiceTable.h"
#include "DecisionText.h"
#include "GameReview.h"
#include "HistoryFile.h"
#include "HistoryPage.h"
#include "RecordStore.h"
#include "StatsStore.h"
#include "TrainerFixture.h"
#include "TrendChart.h"

namespace {

using pentova::analysis::DecisionText;
using pentova::analysis::GameRating;
using pentova::analysis::TrendPoint;

class PanelHistoryTest : public TrainerTest {
protected:
    void StartWith(const std::vector<FinishedGame>& games) {
        file_.write(games);
        gTrainerStatsDir = file_.path();
        ScriptedRand::PushFaces({1, 1, 1, 1, 1});
        Start();
        Settle();
    }
    bool HistoryShown() const {
        return Shown<TrendChart>() && !Shown<ChoiceTable>() && Turn().rfind("History: ", 0) == 0;
    }
    // Row r (1 the newest) of the game lines, as it is drawn: its date,
    // score, loss, luck and rating columns.
    std::vector<std::string> GameLine(int r) const {
        constexpr float kRowsTop = 228;
        const float columns[] = {0, 109, 147, 191, 240, 300};
        const PanelReader reader = Reader();
        std::vector<std::string> line;
        for (int c = 0; c < 5; ++c)
            line.push_back(reader.at(kRowsTop + kRowHeight * r, columns[c], columns[c + 1]));
        return line;
    }
    std::string TrendDescription() {
        EXPECT_TRUE(window->Lock());
        const auto tree = kit::AccessBuilder::Build(*window);
        window->Unlock();
        for (const kit::AccessNode& node : tree->nodes)
            if (node.name.rfind("Progress chart", 0) == 0) return node.description;
        return "(no progress chart)";
    }

    HistoryFile file_;
};

TEST_F(PanelHistoryTest, ShowsTheTrendAndTheNewestGamesAndEachWayBackRestoresPlay) {
    const std::vector<FinishedGame> games = HistoryFile::improving(12);
    StartWith(games);
    const std::string playing = Best();
    ASSERT_FALSE(Marks().empty()) << "the advice is ringed on the board";

    const struct {
        const char* how;
        bool button;  // else the H key
        bool escape;  // else the way in again
    } ways[] = {{"the key twice", false, false},
                {"the key, then Escape", false, true},
                {"the buttons", true, false}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        if (way.button)
            Press("History (H)");
        else
            Key(kHistoryKey);
        ASSERT_TRUE(HistoryShown());
        EXPECT_EQ(Turn(), "History: 12 games");
        EXPECT_TRUE(Marks().empty()) << "no advice ringed under the history";
        EXPECT_FALSE(HasButton("History (H)"));
        EXPECT_TRUE(HasButton("Close history (Esc)"));

        // The newest game first, its date to the minute, luck = score - start + loss.
        EXPECT_EQ(GameLine(0),
                  (std::vector<std::string>{"Last games", "Score", "Loss", "Luck", "Rating"}));
        for (int r = 1; r <= HistoryFacts::kRows; ++r) {
            const FinishedGame& g = games[games.size() - r];
            const std::string date = g.date.substr(0, 10) + " " + g.date.substr(11, 5);
            EXPECT_EQ(GameLine(r), (std::vector<std::string>{
                                       date, std::to_string(g.score), DecisionText::cost(g.loss),
                                       DecisionText::luck(g.score - g.start + g.loss),
                                       std::string(GameRating::name(GameRating::of(g.loss)))}))
                << "row " << r;
        }
        // The means of the last ten games, worked here.
        double score = 0, loss = 0, luck = 0;
        for (size_t i = games.size() - 10; i < games.size(); ++i) {
            score += games[i].score;
            loss += games[i].loss;
            luck += games[i].score - games[i].start + games[i].loss;
        }
        EXPECT_EQ(Best(), "Last 10: mean score " + DecisionText::figure(score / 10) + ", luck " +
                              DecisionText::luck(luck / 10));
        EXPECT_EQ(Final(), "Decision loss a game " + DecisionText::cost(loss / 10) + ": " +
                               std::string(GameRating::name(GameRating::of(loss / 10))));
        ASSERT_EQ(Shown<TrendChart>()->trend().size(), games.size());
        EXPECT_EQ(TrendDescription().rfind("12 games, 1 to 12: ", 0), 0u) << TrendDescription();

        if (way.button)
            Press("Close history (Esc)");
        else if (way.escape)
            ASSERT_TRUE(session.KeyDown(window, kit::server::kKeyEscape));
        else
            Key(kHistoryKey);
        Settle();
        EXPECT_FALSE(HistoryShown());
        EXPECT_EQ(Best(), playing);
        EXPECT_FALSE(Marks().empty()) << "the advice is ringed again";
        EXPECT_TRUE(HasButton("History (H)"));
    }
}

// Only the newest games are drawn, each with the means its place in the
// whole history gives it.
TEST_F(PanelHistoryTest, TheChartDrawsTheNewestGamesWithTheMeansOfTheWholeHistory) {
    const int count = TrendChart::kMaxGames + 10;
    StartWith(HistoryFile::improving(count));
    Key(kHistoryKey);
    ASSERT_TRUE(HistoryShown());
    const std::vector<TrendPoint> whole = Trainer()->coach().stats().history().trend();
    const std::vector<TrendPoint>& drawn = Shown<TrendChart>()->trend();
    ASSERT_EQ(drawn.size(), static_cast<size_t>(TrendChart::kMaxGames));
    for (size_t i = 0; i < drawn.size(); ++i) {
        const TrendPoint& want = whole[whole.size() - drawn.size() + i];
        SCOPED_TRACE(want.game);
        EXPECT_EQ(drawn[i].game, want.game);
        EXPECT_DOUBLE_EQ(drawn[i].meanScore, want.meanScore);
        EXPECT_DOUBLE_EQ(drawn[i].meanLoss, want.meanLoss);
    }
}

// An empty history says so; a game finished then joins it with the
// figures of its own summary.
TEST_F(PanelHistoryTest, AFinishedGameJoinsTheHistory) {
    StartWith({});
    Key(kHistoryKey);
    EXPECT_EQ(Turn(), "History: 0 games");
    EXPECT_EQ(Best(), "No games in the history yet");
    EXPECT_EQ(GameLine(1), std::vector<std::string>(5, ""));
    EXPECT_EQ(TrendDescription(), "No games yet");
    Key(kHistoryKey);
    for (int c = 0; c < kCategoryCount; ++c) RollAndEnter({1, 2, 3, 4, 6}, c);
    Settle();
    const auto* review = &Trainer()->coach().story().review();
    ASSERT_TRUE(review && review->complete());

    Key(kHistoryKey);
    EXPECT_EQ(Turn(), "History: 1 game");
    const std::vector<std::string> line = GameLine(1);
    EXPECT_EQ(line[1], std::to_string(review->finalScore()));
    EXPECT_EQ(line[2], DecisionText::cost(review->decisionLoss()));
    EXPECT_EQ(line[3], DecisionText::luck(review->luck()));
    EXPECT_EQ(line[4], std::string(GameRating::name(review->rating())));
    EXPECT_EQ(GameLine(2), std::vector<std::string>(5, ""));
    // Over the review too: Escape goes back to it.
    Key(kHistoryKey);
    Key(kReviewKey);
    ASSERT_TRUE(Trainer()->coach().mode().reviewing());
    const std::string decision = Turn();
    Key(kHistoryKey);
    ASSERT_TRUE(HistoryShown());
    ASSERT_TRUE(session.KeyDown(window, kit::server::kKeyEscape));
    Settle();
    EXPECT_EQ(Turn(), decision);
}

// New Game before the end keeps the game as abandoned: its record, and a
// line of the history that counts in no mean.
TEST_F(PanelHistoryTest, AGameLeftForANewOneIsKeptAsAbandoned) {
    namespace fs = std::filesystem;
    using namespace pentova::analysis;
    StartWith({});
    RollAndEnter({1, 2, 3, 4, 6}, CHANCE);
    Settle();
    NewGame();
    Settle();
    std::vector<fs::path> records;
    for (const auto& e : fs::directory_iterator(fs::path(file_.path()) / RecordStore::kFolder))
        records.push_back(e.path());
    ASSERT_EQ(records.size(), 1u);
    const auto kept = RecordStore::load(records[0].string());
    ASSERT_TRUE(kept) << kept.error().reason;
    EXPECT_TRUE(kept->abandoned());
    EXPECT_EQ(kept->steps().size(), 2u);
    const StatsStore::Outcome stats = StatsStore(file_.path()).load();
    ASSERT_TRUE(stats) << stats.error().reason;
    EXPECT_EQ(stats->stats.games(), 0) << "counted in no total";
    ASSERT_EQ(stats->stats.history().size(), 1u);
    EXPECT_TRUE(stats->stats.history().games()[0].abandoned);
    EXPECT_EQ(stats->stats.history().games()[0].score, kept->finalScore());

    Key(kHistoryKey);
    EXPECT_EQ(Turn(), "History: 1 game, 1 abandoned");
    EXPECT_EQ(Best(), "No finished game yet");
    EXPECT_EQ(GameLine(1)[4], "abandoned");
    EXPECT_EQ(GameLine(1)[1], std::to_string(kept->finalScore()));

    // A finished game after it: the means are of that one alone, and say so.
    Key(kHistoryKey);
    for (int c = 0; c < kCategoryCount; ++c) RollAndEnter({1, 2, 3, 4, 6}, c);
    Settle();
    Key(kHistoryKey);
    EXPECT_EQ(Turn(), "History: 2 games, 1 abandoned");
    const auto& review = Trainer()->coach().story().review();
    EXPECT_EQ(Best(), "Last 1 finished: mean score " + DecisionText::figure(review.finalScore()) +
                          ", luck " + DecisionText::luck(review.luck()));
    EXPECT_EQ(GameLine(2)[4], "abandoned");
    EXPECT_EQ(Shown<TrendChart>()->trend().size(), 1u) << "only the finished game is drawn";
}

// In place of the trend, the kept records' loss a game by category and by
// phase, each figure the engine's own, the abandoned record left out as the
// means leave it out; K and the button go there and back.
TEST_F(PanelHistoryTest, TheKeptGamesLossByCategoryAndPhaseIsTheEnginesOwn) {
    namespace fs = std::filesystem;
    using pentova::analysis::GameRecord;
    using pentova::analysis::LossBreakdown;
    const fs::path records = fs::path(file_.path()) / pentova::analysis::RecordStore::kFolder;
    fs::create_directories(records);
    // Two finished, whose mean is either's, and one abandoned.
    for (const char* name : {"version-1.txt", "version-2.txt"})
        fs::copy_file(fs::path(RECORDS_DIR) / name, records / name);
    fs::copy_file(fs::path(RECORDS_DIR) / "version-1.txt", records / "version-1-again.txt");
    const auto finished =
        pentova::analysis::RecordStore::load((records / "version-1.txt").string());
    ASSERT_TRUE(finished) << finished.error().reason;
    LossBreakdown want;
    want.add(pentova::analysis::GameReview::of(*finished, Reference()).value());
    ASSERT_GT(want.total(), 0.0);

    StartWith(HistoryFile::improving(3));
    WaitForKeptRecords();
    Key(kHistoryKey);
    ASSERT_TRUE(HistoryShown());
    Press("Loss by category (K)");
    EXPECT_FALSE(Shown<TrendChart>()) << "the breakdown takes the trend's place";
    const std::string heading = "Loss a game, mean of 2 kept games";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Line(heading).empty()) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "the kept records were not judged";
        Settle();
    }
    const PanelReader reader = Reader();
    const BRect panel = PanelFrame();
    auto expectLine = [&](const std::string& label, double loss) {
        SCOPED_TRACE(label);
        const std::string figure = DecisionText::loss(loss);
        const BRect drawn = reader.frameOf(label);
        ASSERT_TRUE(drawn.IsValid()) << "not drawn";
        EXPECT_EQ(reader.at(drawn.top - panel.top, drawn.right - panel.left + 1), figure)
            << "the figure beside it";
        EXPECT_TRUE(reader.node(B_ACCESSIBLE_ROLE_LABEL, label + ": " + figure))
            << "read as one line";
    };
    for (int c = 0; c < kCategoryCount; ++c) expectLine(DecisionText::label(c), want.byCategory(c));
    for (int p = 0; p < LossBreakdown::kPhases; ++p) {
        const auto phase = LossBreakdown::Phase(p);
        expectLine(std::string(LossBreakdown::name(phase)), want.byPhase(phase));
    }

    Key(kLossesKey);
    EXPECT_TRUE(Shown<TrendChart>()) << "K goes back to the trend";
    EXPECT_TRUE(HasButton("Loss by category (K)"));
    Key(kLossesKey);
    EXPECT_FALSE(Line(heading).empty()) << "and there again, judged once";
    EXPECT_TRUE(HasButton("Progress chart (K)"));
}

// The loss axis: one band a rating level, linear within it.
TEST(TrendChartScale, LossLevelsAndGameTicks) {
    // The bands end at losses of 1, 4, 12, 30, 75 and 150. A loss of 21 lies halfway between 12
    // and 30 and so gives 3.5; from 150 up the level stays at 6.
    const struct {
        double loss, level;
    } levels[] = {{0, 0},    {0.5, 0.5}, {1, 1},  {2.5, 1.5},   {4, 2},   {12, 3},
                  {21, 3.5}, {30, 4},    {75, 5}, {112.5, 5.5}, {150, 6}, {1000, 6}};
    for (const auto& c : levels)
        EXPECT_DOUBLE_EQ(TrendChart::lossLevel(c.loss), c.level) << "loss " << c.loss;
    // The expected step is the smallest of 1, 2, 5, 10, 20 and 50 that divides the games into at
    // most five steps: 25 games take 5, while 26 need 10.
    const struct {
        int games, step;
    } ticks[] = {{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 5}, {25, 5}, {26, 10}, {100, 20}, {101, 50}};
    for (const auto& c : ticks)
        EXPECT_EQ(TrendChart::tickStep(c.games), c.step) << c.games << " games";
}

TEST(TrendSummary, SaysHowTheMeansMoved) {
    TrendPoint first{1, "2026-12-01T10:00:00Z", 260, 260.0, 40.0, 0.0};
    TrendPoint last{12, "2026-12-12T10:00:00Z", 320, 301.5, 9.3, 0.0};
    EXPECT_EQ(HistoryPage::trendSummary({}), "No games yet");
    EXPECT_EQ(HistoryPage::trendSummary({first}),
              "1 game: score 260, decision loss \u221240.0 (Casual)");
    EXPECT_EQ(HistoryPage::trendSummary({first, last}),
              "2 games, 1 to 12: the mean score of the last 10 went from 260.0 to 301.5, the "
              "mean decision loss from \u221240.0 (Casual) to \u22129.3 (Strong)");
}

}  // namespace
