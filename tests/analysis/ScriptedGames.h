#ifndef PENTOVA_TESTS_ANALYSIS_SCRIPTEDGAMES_H
#define PENTOVA_TESTS_ANALYSIS_SCRIPTEDGAMES_H

// Whole games written out roll by roll, for the records and the reviews.
#include <string>

namespace scripted {

// A fresh program's game: twelve turns of one roll each, then a last turn
// with only Chance open, whose figures are worked by hand in ReviewTest.
// The twelfth entry leaves 6 6 1 1 1 showing, 330 points on the card.
inline const std::string kHandWorkedGame =
    "pentova game record 1\n"
    "date 2026-12-25T18:47:47Z\n"
    "start 31415 hidden\n"
    "roll - 22222\nenter twos 10\n"
    "roll - 33333\nenter threes 15\n"
    "roll - 44444\nenter fours 20\n"
    "roll - 55555\nenter fives 25\n"
    "roll - 66666\nenter sixes 30\n"
    "roll - 66666\nenter fivekind 50\n"
    "roll - 66616\nenter fourkind 25\n"
    "roll - 33322\nenter fullhouse 25\n"
    "roll - 12345\nenter lgstraight 40\n"
    "roll - 12346\nenter smstraight 30\n"
    "roll - 55516\nenter threekind 22\n"
    "roll - 66111\nenter ones 3\n"
    "roll - 23456\n"
    "roll 345 11456\n"
    "enter chance 17\n"
    "final 347\n"
    "end\n";

}  // namespace scripted

#endif
