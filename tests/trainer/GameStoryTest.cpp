// The one history of a game: each decision is a step of its record and a
// question of its review; a step the record refuses is said, never dropped.
#include <gtest/gtest.h>

#include "GameStory.h"
#include "Replay.h"

namespace {

using pentova::analysis::Faces;
using pentova::analysis::Replay;

BoardState Rolled(BoardState at, const Faces& faces) {
    EXPECT_TRUE(Replay::step(at, Replay::moveOf(Replay::roll({}), faces)));
    return at;
}

Advice OneHold(double expected) {
    Advice a;
    a.best = Action{Action::Kind::Roll, {}, -1, expected};
    a.expected = expected;
    a.holds.push_back({{}, expected});
    return a;
}

TEST(GameStory, EachDecisionIsAStepAndAQuestionOfThisGameOnly) {
    GameStory story;
    const BoardState start = Replay::start({1, 1, 1, 1, 1}, true);
    story.begin(start);
    const BoardState rolled = Rolled(start, {2, 3, 4, 5, 6});
    const auto first = story.decided(start, Replay::roll({}), rolled);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->position, start);
    EXPECT_EQ(story.record().steps().size(), 1u);
    EXPECT_TRUE(story.judging());
    EXPECT_TRUE(story.refusal().empty());

    story.begin(rolled);  // a new game: the old one's answers are of no use
    EXPECT_FALSE(story.judged(first->id, OneHold(200)));
    EXPECT_TRUE(story.record().steps().empty());
    EXPECT_FALSE(story.previous()) << "an unfinished game is not reviewed";
}

TEST(GameStory, AStepTheRecordRefusesIsSaidAndTheGameNoLongerFollowed) {
    const struct {
        const char* what;
        Action move;
        Faces faces;  // after the press
    } refused[] = {
        {"a held die that changed",
         Replay::roll({true, false, false, false, false}),
         {6, 3, 4, 5, 6}},
        {"an entry before a roll", Replay::enter(CHANCE), {1, 1, 1, 1, 1}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        GameStory story;
        const BoardState start = Replay::start({1, 1, 1, 1, 1}, true);
        story.begin(start);
        BoardState now = start;
        now.faces = c.faces;
        EXPECT_FALSE(story.decided(start, c.move, now));
        EXPECT_NE(story.refusal().find("refused"), std::string::npos) << story.refusal();
        EXPECT_NE(story.refusal().find("New Game"), std::string::npos) << story.refusal();
        // What follows cannot be a step of this record either.
        EXPECT_FALSE(story.decided(start, Replay::roll({}), Rolled(start, c.faces)));
        EXPECT_TRUE(story.record().steps().empty());
        EXPECT_FALSE(story.settled());
        story.begin(start);
        EXPECT_TRUE(story.refusal().empty());
    }
}

}  // namespace
