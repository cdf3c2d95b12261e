#ifndef PENTOVA_TRAINER_PANELPARTS_H
#define PENTOVA_TRAINER_PANELPARTS_H

#include <Rect.h>
#include <StringView.h>

class BButton;
class BMessage;

// The panel's grid, which every page lays itself out on, and the few
// helpers the pages build their views with.
namespace panel {

constexpr float kWidth = 300;
constexpr uint32 kResizing = B_FOLLOW_LEFT | B_FOLLOW_TOP;
constexpr float kLeft = 8;
constexpr float kRight = 292;
constexpr float kModeLeft = 200;
constexpr float kLine = 14;  // one text row
constexpr float kFootLine = 13;
constexpr float kHeadingExtra = 2;
constexpr float kTableTop = 52;
constexpr float kFootBottom = 355;  // the last foot line ends above the buttons
constexpr float kButtonHeight = 18;
constexpr float kFirstButtonRow = 358, kSecondButtonRow = 380;
constexpr float kButtonSplit = 150;
const rgb_color kChartColor = {236, 236, 236, 255};

BStringView* textView(BRect frame, const char* text, alignment align = B_ALIGN_LEFT);
BRect row(float top, float left = kLeft, float right = kRight);
BRect buttonFrame(float top, bool right);
void setShown(BView* view, bool shown);
// A button of `page` (attached to its window) that posts `message` to the
// window; `key` tells a reader its shortcut.
BButton* addButton(BView* page, BRect frame, const char* name, const char* label, BMessage* message,
                   const char* key);

// The heading row (a bold line and a note at its right) and the two lines
// under it, the same on every page.
struct Head {
    BStringView* turn = nullptr;
    BStringView* mode = nullptr;
    BStringView* best = nullptr;
    BStringView* final = nullptr;
    void build(BView* page);
    void set(const std::string& turn, const std::string& mode, const std::string& best,
             const std::string& final);
};

}  // namespace panel

#endif
