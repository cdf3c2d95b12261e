#include "PentovaView.h"

#include <Box.h>
#include <Button.h>
#include <Font.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <StringView.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "BoardMembers.h"
#include "BoardReading.h"
#include "Translate.h"
#include "categorytable.h"
#include "dicegamecore.h"

using namespace board;
using pentova::tr;
using pentova::trc;

namespace {

constexpr uint32 kControlResizing = B_FOLLOW_LEFT | B_FOLLOW_TOP;
constexpr uint32 kBoxFlags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP;
constexpr uint32 kStringFlags = B_WILL_DRAW;
constexpr uint32 kButtonFlags = B_WILL_DRAW | B_NAVIGABLE;
constexpr float kGrandTotalSize = 30;

// Dice columns are this far apart.
constexpr float kDieStep = 85;

// The game model outlives its view and is never freed; keeping it reachable
// here says so to leak checkers.
void KeepForProcessLifetime(dicegame* game) {
    // Each window runs its own thread, and AttachedToWindow is called in it, so two boards could
    // register their games at the same time.
    static std::mutex lock;
    static auto* games = new std::vector<dicegame*>;  // never destroyed either
    std::lock_guard<std::mutex> guard(lock);
    games->push_back(game);
}

BBox* NewBox(BRect frame) {
    return new BBox(frame, nullptr, kControlResizing, kBoxFlags, B_FANCY_BORDER);
}

BStringView* NewString(BRect frame, const char* name, const char* text) {
    return new BStringView(frame, name, text, kControlResizing, kStringFlags);
}

BStringView* NewAligned(BRect frame, const char* name, const char* text, alignment align) {
    BStringView* view = NewString(frame, name, text);
    view->SetAlignment(align);
    return view;
}

// The totals' first three rows stand 10 apart; a script drawn taller (Japanese
// from its fallback font, Arabic) spreads them, up to the room above the
// bottom total, so no row's ink runs into the next's (in English they touch).
constexpr float kTotalsTop = 10, kTotalsPitch = 10, kTotalsWidestPitch = 13, kTotalsRow = 12;

float TotalsPitch(std::initializer_list<const char*> captions) {
    float above = 0, below = 0;
    for (const char* caption : captions) {
        font_height ink;
        be_plain_font->GetInkHeight(caption, &ink);
        above = std::max(above, ink.ascent);
        below = std::max(below, ink.descent);
    }
    return std::clamp(above + below, kTotalsPitch, kTotalsWidestPitch);
}

BRect TotalsRow(float left, float right, int row, float pitch) {
    const float top = kTotalsTop + pitch * static_cast<float>(row);
    return BRect(left, top, right, top + kTotalsRow);
}

// Named by its English label, which finds it whatever the language.
BButton* NewButton(BRect frame, const char* name, const char* label, uint32 command) {
    return new BButton(frame, name, label, new BMessage(command), kControlResizing, kButtonFlags);
}

// The start hint, one word under each die. Translations keep five parts.
std::vector<std::string> HintWords() {
    // TRANSLATORS: the start hint, one word under each of the five dice
    // (about 30 pixels each), parts separated by '|'; keep exactly five.
    const std::string hint = tr("press|Roll|to|start|game");
    std::vector<std::string> words(kDiceCount);
    size_t from = 0;
    for (int i = 0; i < kDiceCount && from <= hint.size(); ++i) {
        size_t bar = i + 1 < kDiceCount ? hint.find('|', from) : std::string::npos;
        if (bar == std::string::npos) bar = hint.size();
        words[i] = hint.substr(from, bar - from);
        from = bar + 1;
    }
    return words;
}

// Shifts a frame given for die 0 to the column of another die: left 2 and right 38 become 172 and
// 208 for die 2.
BRect Column(float left, float top, float right, float bottom, int die) {
    return BRect(left + kDieStep * die, top, right + kDieStep * die, bottom);
}

// Score card row r spans top 5 + 35 r to bottom 35 + 35 r.
BRect CardCell(float left, float right, int row) {
    // Rows are 30 high with a gap of 5, so row 5 runs from 180 to 210.
    return BRect(left, 5 + 35 * row, right, 35 + 35 * row);
}

}  // namespace

// Creates no controls: the member pointers and the game stay null until AttachedToWindow runs.
PentovaView::PentovaView(BRect frame) : BView(frame, "myview", B_FOLLOW_ALL, B_WILL_DRAW) {
    srand(time(NULL));
}

// The child views are deleted by BView. The game is left alone, since KeepForProcessLifetime holds
// on to it.
PentovaView::~PentovaView() {}

void PentovaView::AttachedToWindow() {
    game = new dicegame();
    KeepForProcessLifetime(game);

    // The totals panel.
    Box_totals = NewBox(BRect(237, 5, 378, 175));
    const char* const topScore = tr("Top Score");
    const char* const bonus = tr("Bonus");
    const char* const topTotal = tr("Top Total");
    const float pitch = TotalsPitch({topScore, bonus, topTotal});
    BStringView* str1 = NewString(TotalsRow(242, 320, 0, pitch), "str1", topScore);
    BStringView* str2 = NewString(TotalsRow(242, 320, 1, pitch), "str2", bonus);
    BStringView* str3 = NewString(TotalsRow(242, 320, 2, pitch), "str3", topTotal);
    BStringView* str4 = NewString(BRect(242, 50, 320, 62), "str4", tr("Bottom Total"));
    BStringView* str5 = NewString(BRect(242, 70, 320, 82), "str5", tr("Grand Total"));
    BStringView* str6 = NewString(BRect(242, 150, 320, 162), "str6", tr("Current Roll"));
    ID_TOPSUB_TOTAL = NewAligned(TotalsRow(340, 373, 0, pitch), "topsub", "0", B_ALIGN_RIGHT);
    ID_BONUS_TOTAL = NewAligned(TotalsRow(340, 373, 1, pitch), "bonus", "0", B_ALIGN_RIGHT);
    ID_TOP_TOTAL = NewAligned(TotalsRow(340, 373, 2, pitch), "top", "0", B_ALIGN_RIGHT);
    ID_BOTTOM_TOTAL = NewAligned(BRect(340, 50, 373, 62), "bottom", "0", B_ALIGN_RIGHT);
    ID_GRAND_TOTAL = NewAligned(BRect(300, 85, 373, 125), "grand", "0", B_ALIGN_RIGHT);
    BFont font(be_bold_font);
    font.SetSize(kGrandTotalSize);
    ID_GRAND_TOTAL->SetFont(&font, B_FONT_ALL);
    ID_SUB_TOTAL = NewAligned(BRect(340, 150, 373, 162), "sub", "0", B_ALIGN_RIGHT);

    // The die boxes.
    for (int i = 0; i < kDiceCount; ++i) this->*kDieBoxes[i] = NewBox(Column(2, 257, 38, 308, i));

    // The face rows, die by die; the middle rows spell the start hint.
    const std::vector<std::string> hint = HintWords();
    for (int i = 0; i < kDiceCount; ++i) {
        const auto& rows = kFaceRows[i];
        this->*rows[0] = NewAligned(Column(5, 260, 35, 275, i), "test", " ", B_ALIGN_CENTER);
        this->*rows[1] =
            NewAligned(Column(5, 275, 35, 290, i), "test", hint[i].c_str(), B_ALIGN_CENTER);
        this->*rows[2] = NewAligned(Column(5, 290, 35, 305, i), "test", " ", B_ALIGN_CENTER);
    }

    // Roll, New Game and the hold buttons.
    Button_roll = NewButton(BRect(285, 360, 375, 390), "Roll", tr("Roll"), ID_ROLL);
    BButton* newGame = new BButton(BRect(5, 360, 95, 390), "New", tr("New Game"),
                                   new BMessage(ID_NEW), kControlResizing, kButtonFlags);
    for (int i = 0; i < kDiceCount; ++i)
        this->*kHoldButtons[i] =
            NewButton(Column(5, 320, 35, 340, i), "hold", trc("button", "hold"), ID_HOLD1 + i);

    // The score card, in category order: each button, then its score label.
    // Each button's text is the category's label.
    struct CardEntry {
        float left;  // button left; its label follows at right + 1
        int row;
    };
    const CardEntry card[kCategoryCount] = {
        {5, 0},   {5, 1},   {5, 2},   {5, 3},   {5, 4},   {5, 5},   {120, 0},
        {120, 1}, {120, 2}, {120, 3}, {120, 4}, {120, 5}, {235, 5},
    };
    constexpr float kButtonWidth = 90;  // right - left of a card button
    constexpr float kLabelWidth = 23;
    for (int c = 0; c < kCategoryCount; ++c) {
        const CardEntry& e = card[c];
        const float right = e.left + kButtonWidth;
        const char* label = category_table::at(c).label;
        this->*kCategoryButtons[c] =
            NewButton(CardCell(e.left, right, e.row), label, trc("category", label), ID_ONES + c);
        this->*kScoreLabels[c] = NewAligned(CardCell(right + 1, right + 1 + kLabelWidth, e.row),
                                            "0", "0", B_ALIGN_RIGHT);
    }

    // Child order differs from creation order: boxes come before what lies in them.
    AddChild(Button_roll);
    AddChild(newGame);
    AddChild(Box_totals);
    for (BStringView* caption : {str1, str2, str3, str4, str5, str6}) AddChild(caption);
    for (BStringView* value : {ID_TOPSUB_TOTAL, ID_BONUS_TOTAL, ID_TOP_TOTAL, ID_BOTTOM_TOTAL,
                               ID_SUB_TOTAL, ID_GRAND_TOTAL})
        AddChild(value);
    for (auto hold : kHoldButtons) AddChild(this->*hold);
    for (auto button : kCategoryButtons) AddChild(this->*button);
    for (auto box : kDieBoxes) AddChild(this->*box);
    for (const auto& die : kFaceRows)
        for (auto row : die) AddChild(this->*row);
    for (auto label : kScoreLabels) AddChild(this->*label);

    Button_roll->SetTarget(this);
    newGame->SetTarget(this);
    for (auto hold : kHoldButtons) (this->*hold)->SetTarget(this);
    for (auto button : kCategoryButtons) (this->*button)->SetTarget(this);

    Button_roll->MakeDefault(true);
    BoardReading::Prepare(*this);
    BoardReading::Update(*this, faces_shown_);
}
