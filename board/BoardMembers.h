/*
 * Maps die and category numbers to the board's controls through arrays of pointers to PentovaView
 * members. An entry names a member, not a view, so it has to be applied to a board, as in
 * board.*kHoldButtons[2], and yields null until AttachedToWindow has assigned that member. The
 * layout writes through these tables, and the commands and the screen reader texts read through
 * them with the same index.
 */
#ifndef PENTOVA_BOARD_BOARDMEMBERS_H
#define PENTOVA_BOARD_BOARDMEMBERS_H

// Which PentovaView member holds each die's and each category's controls, in
// die and category order: the layout fills them, the commands use them.
#include "PentovaView.h"

namespace board {

inline BBox* PentovaView::*const kDieBoxes[] = {&PentovaView::Box_dice1, &PentovaView::Box_dice2,
                                                &PentovaView::Box_dice3, &PentovaView::Box_dice4,
                                                &PentovaView::Box_dice5};

// Top, middle and bottom face row of each die.
inline BStringView* PentovaView::*const kFaceRows[][3] = {
    {&PentovaView::ID_DICE1, &PentovaView::ID_DICE6, &PentovaView::ID_DICE11},
    {&PentovaView::ID_DICE2, &PentovaView::ID_DICE7, &PentovaView::ID_DICE12},
    {&PentovaView::ID_DICE3, &PentovaView::ID_DICE8, &PentovaView::ID_DICE13},
    {&PentovaView::ID_DICE4, &PentovaView::ID_DICE9, &PentovaView::ID_DICE14},
    {&PentovaView::ID_DICE5, &PentovaView::ID_DICE10, &PentovaView::ID_DICE15}};

// The index doubles as the offset from ID_HOLD1: the layout gives entry 2 the command 1003, and
// MessageReceived turns that back into die 2. Reordering entries would hold the wrong die.
inline BButton* PentovaView::*const kHoldButtons[] = {
    &PentovaView::Button_hold1, &PentovaView::Button_hold2, &PentovaView::Button_hold3,
    &PentovaView::Button_hold4, &PentovaView::Button_hold5};

// The order has to match category_table and the ID_ONES codes. Entry 6 is the three of a kind
// button, labelled from category_table::at(6) and sending 1036.
inline BButton* PentovaView::*const kCategoryButtons[] = {
    &PentovaView::Button_ones,       &PentovaView::Button_twos,
    &PentovaView::Button_threes,     &PentovaView::Button_fours,
    &PentovaView::Button_fives,      &PentovaView::Button_sixes,
    &PentovaView::Button_threekind,  &PentovaView::Button_fourkind,
    &PentovaView::Button_fullhouse,  &PentovaView::Button_smstraight,
    &PentovaView::Button_lgstraight, &PentovaView::Button_chance,
    &PentovaView::Button_fivekind};

// Runs parallel to kCategoryButtons: entry c shows the points of the button at entry c.
inline BStringView* PentovaView::*const kScoreLabels[] = {
    &PentovaView::ID_ONES_TOTAL,       &PentovaView::ID_TWOS_TOTAL,
    &PentovaView::ID_THREES_TOTAL,     &PentovaView::ID_FOURS_TOTAL,
    &PentovaView::ID_FIVES_TOTAL,      &PentovaView::ID_SIXES_TOTAL,
    &PentovaView::ID_THREEKIND_TOTAL,  &PentovaView::ID_FOURKIND_TOTAL,
    &PentovaView::ID_FULLHOUSE_TOTAL,  &PentovaView::ID_SMSTRAIGHT_TOTAL,
    &PentovaView::ID_LGSTRAIGHT_TOTAL, &PentovaView::ID_CHANCE_TOTAL,
    &PentovaView::ID_FIVEKIND_TOTAL};

}  // namespace board

#endif
