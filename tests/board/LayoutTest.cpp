// The board as built: every control's kind, frame, name, text, alignment and
// flags, in child order; the targets, the default button and the start-up state.
#include <Font.h>
#include <Message.h>

#include <vector>

#include "BoardFixture.h"

namespace {

// Selects the class a child is cast to and the properties checked for it.
enum class Kind { Button, String, Box };

// What one child of the board must look like. Fields that a kind doesn't use hold fillers, such as
// command 0 for string views and left alignment for buttons, and the test doesn't compare them.
struct Expected {
    Kind kind;
    BRect frame;
    const char* name;  // NULL: no name
    const char* text;  // label or text; NULL for boxes
    uint32 command;    // buttons
    alignment align;   // string views
};

// Builds the list in the order the children were added, so a position here is an index for
// ChildAt. The blocks are: 0 and 1 Roll and New Game, 2 the totals box, 3 to 14 the totals'
// captions and values, 15 to 19 the hold buttons, 20 to 32 the categories, 33 to 37 the dice
// boxes, 38 to 52 the face rows and 53 to 65 the scores, 66 in all. Moving an entry also shifts
// the indexes used in MembersPointAtTheirControls.
std::vector<Expected> ChildOrder() {
    std::vector<Expected> e;
    auto button = [&](BRect f, const char* name, const char* label, uint32 what) {
        e.push_back({Kind::Button, f, name, label, what, B_ALIGN_LEFT});
    };
    auto string = [&](BRect f, const char* name, const char* text, alignment a) {
        e.push_back({Kind::String, f, name, text, 0, a});
    };
    auto box = [&](BRect f) { e.push_back({Kind::Box, f, nullptr, nullptr, 0, B_ALIGN_LEFT}); };

    button(BRect(285, 360, 375, 390), "Roll", "Roll", 1010);
    button(BRect(5, 360, 95, 390), "New", "New Game", 1011);
    box(BRect(237, 5, 378, 175));
    string(BRect(242, 10, 320, 22), "str1", "Top Score", B_ALIGN_LEFT);
    string(BRect(242, 20, 320, 32), "str2", "Bonus", B_ALIGN_LEFT);
    string(BRect(242, 30, 320, 42), "str3", "Top Total", B_ALIGN_LEFT);
    string(BRect(242, 50, 320, 62), "str4", "Bottom Total", B_ALIGN_LEFT);
    string(BRect(242, 70, 320, 82), "str5", "Grand Total", B_ALIGN_LEFT);
    string(BRect(242, 150, 320, 162), "str6", "Current Roll", B_ALIGN_LEFT);
    string(BRect(340, 10, 373, 22), "topsub", "0", B_ALIGN_RIGHT);
    string(BRect(340, 20, 373, 32), "bonus", "0", B_ALIGN_RIGHT);
    string(BRect(340, 30, 373, 42), "top", "0", B_ALIGN_RIGHT);
    string(BRect(340, 50, 373, 62), "bottom", "0", B_ALIGN_RIGHT);
    // The current roll's value comes before the grand total although it is drawn lower: the list
    // follows child order, not position on the screen.
    string(BRect(340, 150, 373, 162), "sub", "0", B_ALIGN_RIGHT);
    string(BRect(300, 85, 373, 125), "grand", "0", B_ALIGN_RIGHT);
    // Each die's column lies 85 to the right of the one before, so the fifth button spans 345 to
    // 375 and sends 1005. All five share one name and label, so only position and command tell
    // them apart.
    for (int i = 0; i < 5; ++i)
        button(BRect(5 + 85 * i, 320, 35 + 85 * i, 340), "hold", "hold", 1001 + i);
    // Labels, button frames and score frames are three parallel arrays in category order. An entry
    // added or moved in one must be added or moved in all.
    const char* const labels[13] = {"1's",        "2's",          "3's",          "4's",
                                    "5's",        "6's",          "3 of a Kind",  "4 of a Kind",
                                    "Full House", "Sm. Straight", "Lg. Straight", "Chance",
                                    "Pentova"};
    // Rows are 35 apart, with six categories in the first column and six in the second. The
    // thirteenth stands alone in a third column, level with Chance at 180.
    const BRect buttons[13] = {{5, 5, 95, 35},       {5, 40, 95, 70},      {5, 75, 95, 105},
                               {5, 110, 95, 140},    {5, 145, 95, 175},    {5, 180, 95, 210},
                               {120, 5, 210, 35},    {120, 40, 210, 70},   {120, 75, 210, 105},
                               {120, 110, 210, 140}, {120, 145, 210, 175}, {120, 180, 210, 210},
                               {235, 180, 325, 210}};
    // Each score starts one unit right of its button, for example 96 beside a button ending at 95,
    // and has the same top and bottom.
    const BRect scores[13] = {{96, 5, 119, 35},     {96, 40, 119, 70},    {96, 75, 119, 105},
                              {96, 110, 119, 140},  {96, 145, 119, 175},  {96, 180, 119, 210},
                              {211, 5, 234, 35},    {211, 40, 234, 70},   {211, 75, 234, 105},
                              {211, 110, 234, 140}, {211, 145, 234, 175}, {211, 180, 234, 210},
                              {326, 180, 349, 210}};
    // The label also serves as the button's name. Commands run from 1030 to 1042 in category
    // order.
    for (int c = 0; c < 13; ++c) button(buttons[c], labels[c], labels[c], 1030 + c);
    // Each box reaches 3 beyond its die's text on all sides: the rows cover 5 to 35 by 260 to 305,
    // the box 2 to 38 by 257 to 308.
    for (int i = 0; i < 5; ++i) box(BRect(2 + 85 * i, 257, 38 + 85 * i, 308));
    const char* const hint[5] = {"press", "Roll", "to", "start", "game"};
    // A die's top, middle and bottom rows are added together before the next die's, so die i has
    // children 38 + 3 * i to 40 + 3 * i. Until the first roll the middle rows carry one word of
    // the hint each.
    for (int i = 0; i < 5; ++i) {
        const float l = 5 + 85 * i, r = 35 + 85 * i;
        string(BRect(l, 260, r, 275), "test", " ", B_ALIGN_CENTER);
        string(BRect(l, 275, r, 290), "test", hint[i], B_ALIGN_CENTER);
        string(BRect(l, 290, r, 305), "test", " ", B_ALIGN_CENTER);
    }
    // The scores have "0" as their name as well as their text, so looking them up by name can't
    // tell them apart.
    for (int c = 0; c < 13; ++c) string(scores[c], "0", "0", B_ALIGN_RIGHT);
    return e;
}

// Comparing frames as text makes a failed check print all four coordinates.
std::string Describe(const BRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

TEST_F(BoardTest, EveryControlInChildOrder) {
    Start();
    const std::vector<Expected> expected = ChildOrder();
    // An assertion rather than an expectation: with a different count the indexes below would no
    // longer match their rows.
    ASSERT_EQ(view->CountChildren(), static_cast<int32>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        const Expected& e = expected[i];
        BView* child = view->ChildAt(static_cast<int32>(i));
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(Describe(child->Frame()), Describe(e.frame));
        EXPECT_EQ(child->ResizingMode(), 0x1212u);
        EXPECT_EQ(child->CountChildren(), 0);
        // A missing name is a null pointer, which is not the same as an empty string, so it gets a
        // check of its own.
        if (e.name)
            EXPECT_STREQ(child->Name(), e.name);
        else
            EXPECT_EQ(child->Name(), nullptr);
        switch (e.kind) {
            case Kind::Button: {
                auto* button = dynamic_cast<BButton*>(child);
                // The cast gives null for a child of another class, and stopping here keeps the
                // following lines from using that pointer.
                ASSERT_NE(button, nullptr);
                EXPECT_STREQ(button->Label(), e.text);
                EXPECT_EQ(child->Flags(), 0x22000000u);
                ASSERT_NE(button->Message(), nullptr);
                EXPECT_EQ(button->Message()->what, e.command);
                // The command number is all a button sends. Which die or category is meant has to
                // follow from that number alone.
                EXPECT_TRUE(button->Message()->IsEmpty());
                EXPECT_EQ(button->Target(), view) << "every button targets the board";
                EXPECT_TRUE(button->IsEnabled());
                break;
            }
            case Kind::String: {
                auto* string = dynamic_cast<BStringView*>(child);
                ASSERT_NE(string, nullptr);
                EXPECT_STREQ(string->Text(), e.text);
                EXPECT_EQ(string->Alignment(), e.align);
                EXPECT_EQ(child->Flags(), 0x20000000u);
                break;
            }
            case Kind::Box: {
                auto* box = dynamic_cast<BBox*>(child);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->Border(), B_FANCY_BORDER) << "all dice look held at start-up";
                EXPECT_EQ(child->Flags(), 0x2C000000u);
                break;
            }
        }
    }
}

// Spot checks at the ends of each block of children, since a member set to a neighbouring control
// would still have the right type.
TEST_F(BoardTest, MembersPointAtTheirControls) {
    Start();
    EXPECT_EQ(view->Button_roll, view->ChildAt(0));
    EXPECT_EQ(view->Box_totals, view->ChildAt(2));
    EXPECT_EQ(view->ID_SUB_TOTAL, view->ChildAt(13));
    EXPECT_EQ(view->ID_GRAND_TOTAL, view->ChildAt(14));
    EXPECT_EQ(view->Button_hold1, view->ChildAt(15));
    EXPECT_EQ(view->Button_ones, view->ChildAt(20));
    EXPECT_EQ(view->Button_fivekind, view->ChildAt(32));
    EXPECT_EQ(view->Box_dice1, view->ChildAt(33));
    EXPECT_EQ(view->ID_DICE1, view->ChildAt(38));
    // The ID_DICE members are numbered row by row, but the children are added die by die. The
    // first die therefore owns numbers 1, 6 and 11 at children 38, 39 and 40, number 2 starts the
    // second die at 41, and number 15 is the last at 38 + 3 * 4 + 2 = 52.
    EXPECT_EQ(view->ID_DICE6, view->ChildAt(39));
    EXPECT_EQ(view->ID_DICE11, view->ChildAt(40));
    EXPECT_EQ(view->ID_DICE2, view->ChildAt(41));
    EXPECT_EQ(view->ID_DICE15, view->ChildAt(52));
    EXPECT_EQ(view->ID_ONES_TOTAL, view->ChildAt(53));
    EXPECT_EQ(view->ID_FIVEKIND_TOTAL, view->ChildAt(65));
    EXPECT_NE(view->game, nullptr);
}

TEST_F(BoardTest, FontsDefaultButtonAndStartState) {
    Start();
    BFont grand;
    view->ID_GRAND_TOTAL->GetFont(&grand);
    EXPECT_EQ(grand.Size(), 30.0f);
    EXPECT_EQ(grand.Face(), be_bold_font->Face());
    // Checks that the large font was set on the grand total alone and did not spread to its
    // siblings.
    for (int32 i = 0; i < view->CountChildren(); ++i) {
        BView* child = view->ChildAt(i);
        if (child == view->ID_GRAND_TOTAL) continue;
        BFont font;
        child->GetFont(&font);
        EXPECT_EQ(font.Size(), be_plain_font->Size()) << "child " << i;
    }
    EXPECT_EQ(window->DefaultButton(), view->Button_roll);
    EXPECT_TRUE(view->Button_roll->IsDefault());

    const Shown s = Read();
    for (const std::string& score : s.scores) EXPECT_EQ(score, "0");
    for (const std::string* total : {&s.topsub, &s.bonus, &s.top, &s.bottom, &s.grand, &s.sub})
        EXPECT_EQ(*total, "0");
    // Entries 5 to 9 are the middle rows of the five dice, which together spell the hint.
    EXPECT_EQ(s.faces[5] + s.faces[6] + s.faces[7] + s.faces[8] + s.faces[9],
              "pressRolltostartgame");
}

// Compares the controls with one another instead of with fixed numbers, so it still holds if the
// whole group is moved.
TEST_F(BoardTest, FiveOfAKindSitsBesideChanceBelowTheTotals) {
    Start();
    const BRect fivekind = view->Button_fivekind->Frame();
    EXPECT_EQ(fivekind.top, view->Button_chance->Frame().top);
    EXPECT_GT(fivekind.top, view->Box_totals->Frame().bottom);
}

}  // namespace
