// The coach panel on the real trainer, with dice scripted: what it shows
// must be what the engine says for the same state, it must never hold up
// the board, and its advice key hides and shows the advice.
#include <Box.h>
#include <Button.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <variant>

#include "ChoiceTable.h"
#include "ClassColor.h"
#include "DecisionText.h"
#include "FrameBuilder.h"
#include "GameReview.h"
#include "PanelLayout.h"
#include "PanelParts.h"
#include "RecordStore.h"
#include "ScoreChart.h"
#include "StatsStore.h"
#include "TrainerFixture.h"

namespace {

namespace strategy = pentova::strategy;
using pentova::analysis::ErrorClass;
using Faces = std::array<int, kDiceCount>;

struct Entered {
    int category;
    int score;
};

strategy::BoardState Known(std::initializer_list<Entered> used, Faces faces, int rolls,
                           bool visible = true) {
    strategy::BoardState b;
    for (const Entered& e : used) {
        b.used[e.category] = true;
        b.scores[e.category] = e.score;
    }
    b.faces = faces;
    b.rolls = rolls;
    b.facesVisible = visible;
    return b;
}

class PanelTest : public TrainerTest {
protected:
    // Everything the panel shows about the state, against the engine's answer:
    // the best move, and the ranked alternatives with the engine's own figures.
    void ExpectPanelShows(const strategy::BoardState& known) {
        const strategy::Advice ref = Reference().advise(known).value();
        EXPECT_EQ(Best(), "Best: " + DecisionText::advice(ref.best, known));
        EXPECT_EQ(Final(),
                  "Expected final score " + DecisionText::figure(ref.best.expected) + " points");

        std::map<std::string, double> value;  // every move the engine offers, by its text
        for (const strategy::HoldOption& h : ref.holds)
            value[DecisionText::choice(Action{Action::Kind::Roll, h.hold, -1, 0}, known)] =
                h.expected;
        for (const strategy::CategoryOption& c : ref.categories)
            value[DecisionText::choice(Action{Action::Kind::Score, {}, c.category, 0}, known)] =
                c.expected;
        if (value.empty()) value[DecisionText::choice(ref.best, known)] = ref.best.expected;
        const std::vector<Row> rows = Rows();
        ASSERT_EQ(rows.size(), std::min<size_t>(value.size(), ChoiceTable::kRows));
        EXPECT_EQ(rows[0].move, DecisionText::choice(ref.best, known)) << "the best comes first";
        double previous = 1e9;
        for (const Row& r : rows) {
            ASSERT_TRUE(value.count(r.move)) << r.move << " is no move of this state";
            EXPECT_EQ(r.final, DecisionText::figure(value[r.move])) << r.move;
            EXPECT_EQ(r.behind, DecisionText::cost(ref.best.expected - value[r.move])) << r.move;
            EXPECT_EQ(r.kind, ErrorClass::name(ErrorClass::of(ref.best.expected - value[r.move])))
                << r.move;
            EXPECT_LE(value[r.move], previous) << r.move << " is ranked above a better move";
            EXPECT_EQ(r.mark, "") << "nothing is chosen yet";
            previous = value[r.move];
        }
        EXPECT_EQ(Marks(), ExpectedMarks(ref.best));
    }

    // The ring over the board: around each die to hold and the button to press.
    static std::vector<BRect> ExpectedMarks(const Action& best) {
        std::vector<BRect> out;
        if (best.kind == Action::Kind::Score) return {Place::Category(best.category)};
        for (int d = 0; d < kDiceCount; ++d)
            if (best.hold[d]) out.push_back(BRect(2 + 85 * d, 257, 38 + 85 * d, 308));
        out.push_back(Place::Roll());
        return out;
    }
};

TEST_F(PanelTest, FreshStartAdvisesRollingWithTheFacesHidden) {
    ScriptedRand::PushFaces({6, 6, 6, 6, 6});  // drawn at start, not shown
    Start();
    Settle();
    EXPECT_EQ(Turn(), "Turn 1: before the first roll");
    ExpectPanelShows(Known({}, {6, 6, 6, 6, 6}, 0, false));
    EXPECT_EQ(Best(), "Best: roll all five dice");
    EXPECT_EQ(Rows().size(), 1u) << "the hidden faces leave one move";
    EXPECT_EQ(Marks(), std::vector<BRect>{Place::Roll()});
}

TEST_F(PanelTest, FiguresAgreeWithTheEngineAfterEachRoll) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    struct Step {
        const char* what;
        std::vector<int> holds;            // dice to toggle before the roll
        std::initializer_list<int> faces;  // drawn by the free dice
        Faces shown;
        int rolls;
    };
    const Step steps[] = {
        {"first roll", {}, {2, 3, 4, 5, 6}, {2, 3, 4, 5, 6}, 1},
        {"three held", {0, 1, 2}, {1, 1}, {2, 3, 4, 1, 1}, 2},
        {"last roll", {}, {6, 6}, {2, 3, 4, 6, 6}, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        for (int d : s.holds) Hold(d);
        ScriptedRand::PushFaces(s.faces);
        Roll();
        ASSERT_EQ(ShownFaces(), s.shown);
        Settle();
        EXPECT_EQ(Turn(), "Turn 1: roll " + std::to_string(s.rolls) + " of 3");
        strategy::BoardState known = Known({}, s.shown, s.rolls);
        for (int d : steps[1].holds) known.held[d] = s.rolls >= 2;
        ExpectPanelShows(known);
    }
    EXPECT_EQ(TableHeading(), "Choices, best first");
}

// WCAG's contrast ratio of two colours.
double Contrast(rgb_color a, rgb_color b) {
    auto luminance = [](rgb_color c) {
        auto channel = [](uint8 v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
    };
    const double l1 = luminance(a), l2 = luminance(b);
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

// Beside each cost its class's name, in the class's colour, readable on the
// panel's grey; under the rows a key of the classes in the same colours.
TEST_F(PanelTest, EachChoiceNamesItsClassBesideItsColourUnderAKey) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    ScriptedRand::PushFaces({1, 3, 5, 2, 6});
    Roll();
    Settle();
    const rgb_color panelGrey = ui_color(B_PANEL_BACKGROUND_COLOR);
    EXPECT_TRUE(window->Lock());
    const kit::render::DrawList list = kit::FrameBuilder::Build(*window);
    window->Unlock();
    const BRect panel = PanelFrame();
    // The texts drawn on one row of the panel, left to right, with their colours.
    auto rowAt = [&](float top) {
        std::vector<std::pair<std::string, rgb_color>> out;
        for (const kit::render::DrawOp& op : list.ops)
            if (const auto* t = std::get_if<kit::render::TextOp>(&op))
                if (t->frame.left >= panel.left && t->frame.top == panel.top + top)
                    out.push_back({t->text, {t->color.r, t->color.g, t->color.b, 255}});
        return out;
    };
    const std::vector<Row> rows = Rows();
    ASSERT_GE(rows.size(), 3u);
    std::set<int> seen;
    for (size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(rows[r].move);
        const auto drawn = rowAt(kTableRow + kRowHeight * (r + 1));
        ASSERT_GE(drawn.size(), 2u);
        // The cost, then its class's name, both in the class's colour.
        const auto& [cost, costColor] = drawn[drawn.size() - 2];
        const auto& [name, nameColor] = drawn.back();
        EXPECT_EQ(cost, rows[r].behind);
        // The class a reader hears, which the figures' test holds to the engine's costs.
        int kind = 0;
        while (kind < ErrorClass::kCount &&
               ErrorClass::name(ErrorClass::Kind(kind)) != rows[r].kind)
            ++kind;
        ASSERT_LT(kind, ErrorClass::kCount) << rows[r].kind;
        seen.insert(kind);
        EXPECT_EQ(name, rows[r].kind) << "in English the short name is the name";
        EXPECT_EQ(nameColor, ClassColor::of(ErrorClass::Kind(kind)));
        EXPECT_EQ(costColor, ClassColor::of(ErrorClass::Kind(kind)));
        EXPECT_GE(Contrast(nameColor, panelGrey), 4.5) << name;
    }
    EXPECT_GE(seen.size(), 3u) << "the roll shows choices of several classes";
    // The key: a caption, then each class but the best from the cost it starts at.
    const auto key = rowAt(kTableRow + kRowHeight * (ChoiceTable::kRows + 1));
    const std::vector<std::pair<std::string, rgb_color>> want = {
        {"Classes:", {0, 0, 0, 255}},
        {"inaccuracy \u22120.1", ClassColor::of(ErrorClass::Inaccuracy)},
        {"mistake \u22121.0", ClassColor::of(ErrorClass::Mistake)},
        {"blunder \u22123.0", ClassColor::of(ErrorClass::Blunder)}};
    ASSERT_EQ(key.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(key[i].first, want[i].first);
        EXPECT_EQ(key[i].second, want[i].second) << want[i].first;
    }
    const PanelReader reader = Reader();
    EXPECT_TRUE(reader.nodeStarting(B_ACCESSIBLE_ROLE_LABEL,
                                    "Classes by the cost they start at: inaccuracy \u22120.1 "
                                    "mistake \u22121.0 blunder \u22123.0"))
        << "a reader hears the key whole";
}

TEST(ClassColors, EachReadsAtLeastFourAndAHalfToOneOnEveryGreyItIsDrawnOn) {
    const rgb_color greys[] = {ui_color(B_PANEL_BACKGROUND_COLOR),
                               panel::kChartColor,
                               {222, 222, 222, 255}};  // the trend's darker band
    for (int k = 0; k < ErrorClass::kCount; ++k)
        for (const rgb_color& grey : greys)
            EXPECT_GE(Contrast(ClassColor::of(ErrorClass::Kind(k)), grey), 4.5)
                << ErrorClass::name(ErrorClass::Kind(k)) << " on " << int(grey.red);
}

TEST_F(PanelTest, BeforeTheFirstRollTheHoldsAreRankedAndTheBoardSaysRollFirst) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    const std::initializer_list<Entered> card[] = {
        {{SIXES, 24}},
        {{SIXES, 24}, {FIVEKIND, 50}},
    };
    RollAndEnter({6, 6, 6, 6, 2}, SIXES);
    Settle();
    EXPECT_EQ(Turn(), "Turn 2: before the first roll");
    ExpectPanelShows(Known(card[0], {6, 6, 6, 6, 2}, 0));
    EXPECT_EQ(TableHeading(), "Roll first: the holds, best first");
    EXPECT_EQ(Line("A category"), "A category can be entered after the first roll");
    for (const Row& r : Rows()) EXPECT_EQ(r.move.find('('), std::string::npos) << r.move;

    RollAndEnter({5, 5, 5, 5, 5}, FIVEKIND);
    Settle();
    EXPECT_EQ(Turn(), "Turn 3: before the first roll");
    ExpectPanelShows(Known(card[1], {5, 5, 5, 5, 5}, 0));
}

TEST_F(PanelTest, EachDecisionWithAChoiceIsChargedWhatItCost) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    ScriptedRand::PushFaces({1, 2, 3, 4, 5});
    Roll();  // forced: the start hint hides the faces
    Settle();
    EXPECT_EQ(Line("This game"), "This game: 0.0 over 0 decisions");
    const strategy::BoardState before = Known({}, {1, 2, 3, 4, 5}, 1);
    const strategy::Advice advice = Reference().advise(before).value();
    double entered = 0;  // Pentova for a straight: a poor choice, to be charged
    for (const auto& o : advice.categories)
        if (o.category == FIVEKIND) entered = o.expected;
    ASSERT_GT(advice.best.expected - entered, 3.0) << "a blunder";
    Enter(FIVEKIND);
    Settle();
    const std::string lost = DecisionText::cost(advice.best.expected - entered);
    EXPECT_EQ(Line("Last: "),
              "Last: " + lost + ", blunder; best " + DecisionText::advice(advice.best, before));
    EXPECT_EQ(Line("This game"), "This game: " + lost + " over 1 decision");
    EXPECT_EQ(lost.rfind("\u2212", 0), 0u) << "a cost takes the minus sign";
    const auto& review = Trainer()->coach().story().review();
    ASSERT_EQ(review.questions().size(), 2u);
    ASSERT_EQ(review.decisions().size(), 1u) << "the forced first roll had no choice";
    EXPECT_EQ(review.decisions()[0].step, 1);
    EXPECT_NEAR(review.decisions()[0].cost, advice.best.expected - entered, 1e-9);
}

TEST_F(PanelTest, HiddenAdviceHidesAllAdvice) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    ScriptedRand::PushFaces({2, 2, 3, 3, 4});
    Roll();
    Hold(0);
    Hold(1);
    ScriptedRand::PushFaces({3, 3, 3});
    Roll();  // a decision with a choice, so there is a cost to hide
    Settle();
    const std::string shown = Best();
    ASSERT_FALSE(Line("Last: ").empty());
    struct Toggle {
        const char* how;
        std::function<void()> press;
    };
    const Toggle toggles[] = {
        {"key", [&] { ASSERT_TRUE(session.KeyDown(window, kAdviceKey)); }},
        {"button",
         [&] { Press(HasButton("Hide advice (A)") ? "Hide advice (A)" : "Show advice (A)"); }},
    };
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.how);
        t.press();
        Settle();
        EXPECT_EQ(Best(), "Advice hidden: press A to show it");
        EXPECT_EQ(Final(), "");
        EXPECT_TRUE(Rows().empty());
        EXPECT_EQ(Line("Last: "), "") << "no cost shown";
        EXPECT_EQ(Line("This game"), "This game: 1 decision") << "no cost";
        EXPECT_TRUE(Marks().empty());
        EXPECT_TRUE(HasButton("Show advice (A)"));
        t.press();
        Settle();
        EXPECT_EQ(Best(), shown);
        EXPECT_FALSE(Rows().empty());
        EXPECT_FALSE(Marks().empty());
    }
    // Tab reaches the button like every other control, Space presses it.
    auto focused = [&] {
        const PanelReader reader = Reader();
        const kit::AccessNode* b = reader.button("Hide advice (A)");
        return b && (b->states & kit::kAccessFocused) != 0;
    };
    for (int i = 0; i < 40 && !focused(); ++i) {
        ASSERT_TRUE(session.KeyDown(window, kit::server::kKeyTab));
        ASSERT_TRUE(session.WaitIdle());
    }
    ASSERT_TRUE(focused());
    ASSERT_TRUE(session.KeyDown(window, kit::server::kKeySpace));
    Settle();
    EXPECT_EQ(Best(), "Advice hidden: press A to show it");
}

// An engine that is not ready until the test says so.
class GatedSource : public AdviceSource {
public:
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        bool reported = false;  // the progress is posted to the window
    };
    explicit GatedSource(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
    pentova::Result<> prepare(const std::function<void(double)>& progress) override {
        progress(0.25);
        std::unique_lock<std::mutex> lock(gate_->mutex);
        gate_->reported = true;
        gate_->opened.notify_all();
        gate_->opened.wait(lock, [this] { return gate_->open; });
        return pentova::Result<>();
    }
    std::optional<Advice> advise(const BoardState& state) override {
        Advice a;
        a.best = Action{Action::Kind::Roll, {}, -1, 200.0 + state.rolls};
        a.holds.push_back({{}, 200});
        return a;
    }

private:
    std::shared_ptr<Gate> gate_;
};

TEST_F(PanelTest, TheBoardNeverWaitsForTheEngine) {
    auto gate = std::make_shared<GatedSource::Gate>();
    gTrainerAdvisor = [gate] { return std::make_unique<GatedSource>(gate); };
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    {
        std::unique_lock<std::mutex> lock(gate->mutex);
        gate->opened.wait(lock, [&] { return gate->reported; });
    }
    ASSERT_TRUE(session.WaitIdle());
    EXPECT_EQ(Best(), "Preparing the coach... 25%");
    ScriptedRand::PushFaces({4, 4, 2, 3, 1});
    Roll();  // handled while the engine is still busy
    EXPECT_EQ(ShownFaces(), (Faces{4, 4, 2, 3, 1}));
    EXPECT_EQ(Turn(), "Turn 1: roll 1 of 3");
    EXPECT_EQ(Best(), "Preparing the coach... 25%");
    {
        std::lock_guard<std::mutex> lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();
    Settle();
    EXPECT_EQ(Best(), "Best: roll all five dice");
    EXPECT_EQ(Final(), "Expected final score 201.0 points");
}

// The statistics are read on the keeper's thread: while their lock is held
// elsewhere, for as long as the trainer would wait, the board plays on.
TEST_F(PanelTest, TheBoardNeverWaitsForTheStatistics) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("pentova-panel-lock-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / StatsStore::kFileName) << "damaged\n";  // setting it aside needs the lock
    // Released however the test ends, so that a window that did wait ends too.
    struct Lock {
        ~Lock() { release(); }
        void release() {
            if (fd >= 0) ::close(fd);
            fd = -1;
        }
        int fd;
    } held{::open((dir / StatsStore::kLockName).c_str(), O_RDWR | O_CREAT, 0644)};
    ASSERT_GE(held.fd, 0);
    ASSERT_EQ(::flock(held.fd, LOCK_EX), 0);
    gTrainerStatsDir = dir.string();
    gTrainerStatsLockWait = std::chrono::hours(1);
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();  // the coach starts, and asks for the statistics, on the window's thread
    ScriptedRand::PushFaces({4, 4, 2, 3, 1});
    Roll();
    EXPECT_EQ(ShownFaces(), (Faces{4, 4, 2, 3, 1}));
    EXPECT_EQ(Note(), "") << "the statistics are still waited for";

    held.release();
    Settle();
    EXPECT_NE(Note().find("was damaged"), std::string::npos) << Note();
    std::filesystem::remove_all(dir);
}

// A finished game whose record or statistics cannot be kept makes the exit
// status a failure, whichever part is lost; a note shows it.
TEST_F(PanelTest, AGameThatCannotBeKeptMakesTheExitStatusAFailure) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pentova-lost-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / pentova::analysis::RecordStore::kFolder) << "a file where records go";
    gTrainerStatsDir = dir.string();
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    Settle();
    for (int c = 0; c < kCategoryCount; ++c) RollAndEnter({1, 2, 3, 4, 6}, c);
    Settle();
    EXPECT_EQ(Turn(), "Game over");
    EXPECT_TRUE(static_cast<TrainerApplication&>(*app).statsFailed()) << "the record is lost";
    EXPECT_FALSE(Note().empty()) << "the loss is shown";
    const auto stats = StatsStore(dir.string()).load();
    ASSERT_TRUE(stats) << stats.error().reason;
    EXPECT_EQ(stats->stats.games(), 1) << "the statistics were kept";
    std::filesystem::remove_all(dir);
}

// A whole game: summed up in the panel as the review words it, counted in
// the statistics with its luck, and kept as a record that the coach's review
// judges exactly as the panel did, decision by decision.
TEST_F(PanelTest, AFinishedGameIsSummedUpCountedAndRecorded) {
    using namespace pentova::analysis;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pentova-panel-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    gTrainerStatsDir = dir.string();
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    Settle();
    const double optimum =
        Reference().advise(Known({}, {1, 1, 1, 1, 1}, 0, false)).value().best.expected;
    // A turn with two held dice, then every other category with a plain roll.
    ScriptedRand::PushFaces({6, 6, 2, 3, 4});
    Roll();
    Hold(0);
    Hold(1);
    ScriptedRand::PushFaces({6, 6, 6});
    Roll();
    Enter(FIVEKIND);
    for (int c = 0; c < kCategoryCount; ++c)
        if (c != FIVEKIND) RollAndEnter({1, 2, 3, 4, 6}, c);
    Settle();
    const std::string grand = Read().grand;
    EXPECT_EQ(Turn(), "Game over");
    EXPECT_EQ(Shown<ChoiceTable>(), nullptr);
    EXPECT_TRUE(Rows().empty());

    // The record, as the coach reads it from the data directory.
    std::vector<std::filesystem::path> records;
    for (const auto& e : std::filesystem::directory_iterator(dir / RecordStore::kFolder))
        records.push_back(e.path());
    ASSERT_EQ(records.size(), 1u);
    const auto loaded = RecordStore::load(records[0].string());
    ASSERT_TRUE(loaded) << loaded.error().reason;
    EXPECT_EQ(*loaded, Trainer()->coach().story().record());
    EXPECT_EQ(std::to_string(loaded->finalScore()), grand);
    EXPECT_EQ(loaded->steps().size(), 27u);

    const GameReview review = GameReview::of(*loaded, Reference()).value();
    const GameReview& played = Trainer()->coach().story().review();
    ASSERT_EQ(played.questions().size(), loaded->steps().size());
    // The fresh program's first roll had no choice: the review leaves it out.
    ASSERT_EQ(review.decisions().size(), loaded->steps().size() - 1);
    ASSERT_EQ(played.decisions().size(), review.decisions().size());
    for (size_t i = 0; i < review.decisions().size(); ++i) {
        EXPECT_EQ(played.decisions()[i].step, review.decisions()[i].step);
        EXPECT_NEAR(played.decisions()[i].cost, review.decisions()[i].cost, 1e-9) << "step " << i;
    }
    EXPECT_NEAR(review.decisionLoss(), played.decisionLoss(), 1e-9);
    EXPECT_NEAR(review.startExpectation(), optimum, 1e-9);

    EXPECT_EQ(SummaryLine(0),
              "Final score " + grand + " against " + DecisionText::figure(optimum) + " expected");
    EXPECT_EQ(SummaryLine(1), "Decisions " + DecisionText::cost(review.decisionLoss()) + ", luck " +
                                  DecisionText::luck(review.luck()) + ": " +
                                  std::string(GameRating::name(review.rating())));
    const auto worst = review.costliest(3);
    ASSERT_FALSE(worst.empty());
    const std::string first = DecisionText::summary(worst[0]);
    // In full on one line, or on two; with more blunders than fit in full,
    // every blunder on a short line of its own.
    const std::string cost = ": " + DecisionText::cost(worst[0].cost);
    if (SummaryLine(2) != first && SummaryLine(2) != DecisionText::what(worst[0]) + cost &&
        SummaryLine(2) != DecisionText::when(worst[0].chosen, worst[0].before) + cost) {
        EXPECT_EQ(SummaryLine(2), DecisionText::what(worst[0]) + ";");
        EXPECT_EQ(SummaryLine(3), "    " + DecisionText::better(worst[0]));
    }
    {
        // Each line fits its row, as the layout check measures it.
        ASSERT_TRUE(window->Lock());
        const kit::render::DrawList drawn = kit::FrameBuilder::Build(*window);
        window->Unlock();
        const BRect p = PanelFrame();
        const kit::render::Rect area{static_cast<int32_t>(p.left), static_cast<int32_t>(p.top),
                                     static_cast<int32_t>(p.right), static_cast<int32_t>(p.bottom)};
        for (const std::string& fault : PanelLayout::faults(drawn, area, 1)) ADD_FAILURE() << fault;
    }

    // The chart: one point a turn and the end, from the game's expectation
    // to its score, each segment a line drawn by the chart itself.
    ScoreChart* chart = Shown<ScoreChart>();
    ASSERT_NE(chart, nullptr);
    const std::vector<double>& series = chart->series();
    ASSERT_EQ(series.size(), size_t(kCategoryCount + 1));
    EXPECT_NEAR(series.front(), optimum, 1e-9);
    EXPECT_EQ(std::to_string(static_cast<int>(series.back())), grand);
    ASSERT_TRUE(window->Lock());
    const kit::render::DrawList frame = kit::FrameBuilder::Build(*window);
    window->Unlock();
    std::vector<std::pair<BPoint, BPoint>> lines;
    for (const kit::render::DrawOp& op : frame.ops)
        if (const auto* shape = std::get_if<kit::render::ShapeOp>(&op))
            if (shape->shape == kit::render::Shape::Line && shape->pen > 1)
                lines.push_back({BPoint(shape->a.x, shape->a.y), BPoint(shape->b.x, shape->b.y)});
    ASSERT_EQ(lines.size(), series.size() - 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        const BPoint from = chart->ConvertToWindow(chart->pointFor(i, series[i]));
        const BPoint to = chart->ConvertToWindow(chart->pointFor(i + 1, series[i + 1]));
        EXPECT_FLOAT_EQ(lines[i].first.y, from.y) << "segment " << i;
        EXPECT_FLOAT_EQ(lines[i].second.y, to.y) << "segment " << i;
    }

    const StatsStore::Outcome saved = StatsStore(dir.string()).load();
    ASSERT_TRUE(saved) << saved.error().reason;
    EXPECT_EQ(saved->stats.games(), 1);
    EXPECT_EQ(std::to_string(saved->stats.best()), grand);
    EXPECT_NEAR(saved->stats.meanGameLoss(), played.decisionLoss(), 1e-5);
    ASSERT_EQ(saved->stats.history().size(), 1u);
    const PlayedGame& kept = saved->stats.history().games()[0];
    EXPECT_EQ(kept.date, loaded->date());
    EXPECT_EQ(kept.decisions, static_cast<int>(review.decisions().size()));
    EXPECT_NEAR(kept.luck(), review.luck(), 1e-5);
    EXPECT_EQ(Line("Games ").rfind("Games 1, best " + grand, 0), 0u) << Line("Games ");
    std::filesystem::remove_all(dir);
}

// A record opened for review is judged by the trainer's engine as the
// coach judges it, while the board plays on.
TEST_F(PanelTest, AnOpenedRecordIsJudgedAsTheCoachJudgesIt) {
    using namespace pentova::analysis;
    const auto loaded = RecordStore::load(std::string(RECORDS_DIR) + "/version-1.txt");
    ASSERT_TRUE(loaded) << loaded.error().reason;
    gTrainerReview = *loaded;
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    Settle();
    const auto& opened = Trainer()->coach().openedReview();
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->complete());
    const GameReview coach = GameReview::of(*loaded, Reference()).value();
    ASSERT_EQ(opened->decisions().size(), coach.decisions().size());
    for (size_t i = 0; i < coach.decisions().size(); ++i)
        EXPECT_EQ(DecisionText::summary(opened->decisions()[i]),
                  DecisionText::summary(coach.decisions()[i]));
    EXPECT_NEAR(opened->decisionLoss(), coach.decisionLoss(), 1e-9);
    EXPECT_NEAR(opened->luck(), coach.luck(), 1e-9);
    // Its review opens once it is judged; the board plays on beneath it.
    ASSERT_TRUE(Trainer()->coach().mode().reviewing());
    EXPECT_EQ(Turn(), "Decision 1 of " + std::to_string(coach.decisions().size()));
    ASSERT_TRUE(session.KeyDown(window, kit::server::kKeyEscape));
    Settle();
    EXPECT_EQ(Turn(), "Turn 1: before the first roll");
}

}  // namespace
