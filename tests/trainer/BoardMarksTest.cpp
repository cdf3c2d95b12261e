// What the trainer draws over its board and in its charts: held dice marked
// apart from the advice ring, and chart marks at the turn they belong to.
#include "ErrorClass.h"
#include "FrameBuilder.h"
#include "HistoryFile.h"
#include "Replay.h"
#include "ScoreChart.h"
#include "TrainerFixture.h"
#include "TrendChart.h"

namespace {

using pentova::analysis::ErrorClass;

BRect DieBox(int die) { return BRect(2 + 85 * die, 257, 38 + 85 * die, 308); }

bool Overlaps(const BRect& a, const BRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

class BoardMarksTest : public TrainerTest {};

}  // namespace

// A held die keeps its mark under the ring and through New Game (holds
// carry into it): its tab lies in the gap between the die's ring and its
// hold button.
TEST_F(BoardMarksTest, HeldDiceAreMarkedApartFromTheRing) {
    Start();
    ScriptedRand::PushFaces({3, 3, 1, 5, 2});
    Roll();
    Hold(0);
    Hold(3);
    Settle();
    const std::vector<BRect> held{DieBox(0), DieBox(3)};
    EXPECT_EQ(Trainer()->overlay->held(), held);
    constexpr float kRingOutset = 3;  // the ring's outer edge beyond the box
    for (int die : {0, 3}) {
        SCOPED_TRACE(die);
        const BRect tab = BoardOverlay::tabFor(DieBox(die));
        EXPECT_GT(tab.top, DieBox(die).bottom + kRingOutset);
        EXPECT_FALSE(Overlaps(tab, Place::Hold(die)));
        for (const BRect& ring : Marks()) {
            BRect outer = ring;
            outer.InsetBy(-kRingOutset, -kRingOutset);
            EXPECT_FALSE(Overlaps(tab, outer));
        }
    }
    NewGame();
    Settle();
    EXPECT_EQ(Trainer()->overlay->held(), held);
    Hold(0);
    Settle();
    EXPECT_EQ(Trainer()->overlay->held(), std::vector<BRect>{DieBox(3)});
}

// A turn's mark sits on that turn's tick, and a click on it opens that turn.
TEST(ScoreChartMarks, EachMarkSitsAtItsOwnTurnAndOpensIt) {
    ScoreChart chart(BRect(0, 0, 283, 200));
    std::vector<double> series;
    for (int i = 0; i < ScoreChart::kPoints; ++i) series.push_back(300.0 - 3 * i);
    std::vector<int> classes(kCategoryCount, ErrorClass::Best);
    classes[0] = ErrorClass::Blunder;  // turn 1
    classes[6] = ErrorClass::Inaccuracy;
    classes[12] = ErrorClass::Mistake;  // the last turn
    chart.setSeries(series, classes);
    for (int turn = 1; turn <= kCategoryCount; ++turn) {
        SCOPED_TRACE(turn);
        const BRect mark = chart.markFor(turn);
        if (classes[turn - 1] == ErrorClass::Best) {
            EXPECT_FALSE(mark.IsValid());
            continue;
        }
        ASSERT_TRUE(mark.IsValid());
        const BPoint centre((mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2);
        EXPECT_FLOAT_EQ(centre.x, chart.pointFor(turn - 1, series[turn - 1]).x);
        EXPECT_EQ(chart.turnAt(centre), turn);
        EXPECT_TRUE(chart.Bounds().Contains(mark));
    }
}

// Every game's ring in the history chart lies wholly inside a frame of the
// chart, first and last games and the best and worst scores included.
TEST_F(BoardMarksTest, HistoryPointsLieInsideTheirFrames) {
    HistoryFile file;
    file.write(HistoryFile::improving(12));
    gTrainerStatsDir = file.path();
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    Settle();
    Key(kHistoryKey);
    TrendChart* trend = Shown<TrendChart>();
    ASSERT_TRUE(trend);
    const BRect chart = trend->ConvertToWindow(trend->Bounds());
    ASSERT_TRUE(window->Lock());
    const kit::render::DrawList list = kit::FrameBuilder::Build(*window);
    window->Unlock();
    std::vector<BRect> frames, rings;
    for (const kit::render::DrawOp& op : list.ops) {
        const auto* s = std::get_if<kit::render::ShapeOp>(&op);
        if (!s || s->fill || !chart.Contains(BPoint(s->a.x, s->a.y))) continue;
        const BRect r(s->a.x, s->a.y, s->b.x, s->b.y);
        if (s->shape == kit::render::Shape::Rect) frames.push_back(r);
        if (s->shape == kit::render::Shape::Ellipse) rings.push_back(r);
    }
    ASSERT_EQ(frames.size(), 2u);  // the score plot and the loss plot
    ASSERT_EQ(rings.size(), 24u);  // a score and a loss a game
    for (const BRect& ring : rings) {
        bool inside = false;
        for (const BRect& f : frames)
            inside |= ring.left > f.left && ring.right < f.right && ring.top > f.top &&
                      ring.bottom < f.bottom;
        EXPECT_TRUE(inside) << "ring at " << ring.left << "," << ring.top;
    }
}

namespace {

bool SameShown(const ::Shown& a, const ::Shown& b) {
    return a.faces == b.faces && a.scores == b.scores && a.enabled == b.enabled &&
           a.borders == b.borders && a.topsub == b.topsub && a.bonus == b.bonus && a.top == b.top &&
           a.bottom == b.bottom && a.grand == b.grand && a.sub == b.sub;
}

}  // namespace

// A position shown in the game's place: the board shows its dice, holds,
// card and totals; as a question its holds toggle and Roll is only told;
// the game itself never moves, and showGame puts the board back as it was.
TEST_F(BoardMarksTest, AShownPositionLeavesTheGameAlone) {
    ScriptedRand::PushFaces({4, 4, 1, 2, 3});
    Start();
    RollAndEnter({2, 2, 2, 5, 6}, TWOS);
    ScriptedRand::PushFaces({1, 1, 1, 3, 6});
    Roll();
    Settle();
    const ::Shown live = Read();
    const BoardState game = Trainer()->board->state();

    BoardState at = pentova::analysis::Replay::start({6, 6, 6, 2, 5}, true);
    ASSERT_TRUE(pentova::analysis::Replay::step(at, game_move::roll({}, {5, 5, 5, 5, 1})));
    ASSERT_TRUE(pentova::analysis::Replay::step(at, game_move::enter(FIVES)));
    ASSERT_TRUE(pentova::analysis::Replay::step(at, game_move::roll({}, {6, 6, 6, 2, 5})));
    ASSERT_TRUE(window->Lock());
    Trainer()->board->showPosition(at, true);
    window->Unlock();
    ASSERT_TRUE(session.WaitIdle());
    ::Shown shown = Read();
    for (int d = 0; d < kDiceCount; ++d)
        for (int r = 0; r < 3; ++r) EXPECT_EQ(shown.faces[d + 5 * r], FaceRows(at.faces[d])[r]);
    EXPECT_EQ(shown.scores[FIVES], "20");
    EXPECT_FALSE(shown.enabled[FIVES]);
    EXPECT_TRUE(shown.enabled[TWOS]) << "the game's entry is not the position's";
    EXPECT_EQ(shown.grand, "20");
    EXPECT_EQ(shown.sub, "25");

    Hold(0);
    Hold(1);
    Roll();
    Enter(CHANCE);
    Settle();
    shown = Read();
    EXPECT_EQ(shown.borders[0], B_FANCY_BORDER);
    EXPECT_EQ(shown.borders[2], B_NO_BORDER);
    EXPECT_EQ(Trainer()->overlay->held(), (std::vector<BRect>{DieBox(0), DieBox(1)}));
    EXPECT_EQ(shown.scores[CHANCE], "0") << "nothing entered";
    EXPECT_EQ(Trainer()->board->state(), game) << "the game did not move";

    ASSERT_TRUE(window->Lock());
    Trainer()->board->showGame();
    window->Unlock();
    ASSERT_TRUE(session.WaitIdle());
    EXPECT_TRUE(SameShown(Read(), live));
    EXPECT_FALSE(Trainer()->board->showingPosition());
}
