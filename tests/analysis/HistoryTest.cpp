// The progress history: its lines, and the trend chart's means over the
// last games.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "GameHistory.h"

using pentova::analysis::GameHistory;
using pentova::analysis::PlayedGame;

TEST(GameHistory, TrendsAreMeansOverTheLastGames) {
    GameHistory h;
    // Luck of each: score - start + loss.
    h.add({"2026-12-20T10:00:00Z", 300, 325.0, 20.0, 40});  // luck -5
    h.add({"2026-12-21T10:00:00Z", 320, 325.0, 10.0, 40});  // luck 5
    h.add({"2026-12-22T10:00:00Z", 340, 325.0, 3.0, 40});   // luck 18
    // With a window of 2 the first point has one game to average, so it is that game's own score.
    const auto trend = h.trend(2);
    ASSERT_EQ(trend.size(), 3u);
    EXPECT_EQ(trend[0].game, 1);
    EXPECT_DOUBLE_EQ(trend[0].meanScore, 300);
    // (300 + 320) / 2. The next point drops the first game: (320 + 340) / 2 = 330, loss (10 + 3) /
    // 2 = 6.5, luck (5 + 18) / 2 = 11.5.
    EXPECT_DOUBLE_EQ(trend[1].meanScore, 310);
    EXPECT_DOUBLE_EQ(trend[2].meanScore, 330);
    EXPECT_DOUBLE_EQ(trend[2].meanLoss, 6.5);
    EXPECT_DOUBLE_EQ(trend[2].meanLuck, 11.5);
    EXPECT_EQ(trend[2].date, "2026-12-22T10:00:00Z");
    // Over the whole history, not the window: (-5 + 5 + 18) / 3.
    EXPECT_DOUBLE_EQ(h.meanLuck(), 6);
    // The loss of 3.0 lies in the Expert range, from 1 to below 4.
    EXPECT_EQ(h.games()[2].rating(), pentova::analysis::GameRating::Expert);
}

TEST(GameHistory, LinesReadBackAndDamagedOnesAreRefused) {
    const PlayedGame g{"2026-12-25T18:47:47Z", 301, 325.41, 12.3, 41};
    const std::string line = GameHistory::lineOf(g);
    // Doubles are written in their short form, yet the padded form below must parse to an equal
    // game.
    EXPECT_EQ(line, "game 2026-12-25T18:47:47Z 301 325.41 12.3 41");
    EXPECT_EQ(GameHistory::parse(line), g);
    EXPECT_EQ(GameHistory::parse("game 2026-12-25T18:47:47Z 301 325.410000 12.300000 41"), g)
        << "as earlier trainers wrote it";
    // Each line departs from the good one in a single place, so its refusal can be laid to that
    // place.
    for (const char* bad : {
             "game 2026-12-25 301 325.41 12.3 41",             // no time
             "game 2026-12-25T18:47:47Z 301 325.41 12.3",      // a field short
             "game 2026-12-25T18:47:47Z 301 325.41 12.3 41 ",  // trailing space
             "game 2026-12-25T18:47:47Z 301 nan 12.3 41",      // not finite
             "game 2026-12-25T18:47:47Z 301 325.41 -1 41",     // a gain from a decision
             "game 2026-12-25T18:47:47Z 376 325.41 12.3 41",   // above the maximum
             "games 2026-12-25T18:47:47Z 301 325.41 12.3 41",
         })
        EXPECT_FALSE(GameHistory::parse(bad)) << bad;
}

TEST(GameHistory, LinesKeepEveryDoubleToTheBit) {
    const double awkward[] = {
        0.1 + 0.2,
        1.0 / 3.0,
        325.41,
        std::nextafter(375.0, 0.0),
        5e-324,                   // the least subnormal
        2.2250738585072014e-308,  // the least normal
        -0.0,                     // written and read as 0: no file holds a negative zero
    };
    for (double v : awkward) {
        const PlayedGame g{"2026-12-25T18:47:47Z", 301, v, v, 41};
        const std::string line = GameHistory::lineOf(g);
        const auto back = GameHistory::parse(line);
        ASSERT_TRUE(back) << line;
        const double written = v + 0.0;
        EXPECT_EQ(std::bit_cast<uint64_t>(back->start), std::bit_cast<uint64_t>(written)) << line;
        EXPECT_EQ(std::bit_cast<uint64_t>(back->loss), std::bit_cast<uint64_t>(written)) << line;
    }
}
