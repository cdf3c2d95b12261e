#include "PanelParts.h"

#include <Button.h>
#include <Font.h>
#include <Window.h>

#include <initializer_list>
#include <string>

#include "Translate.h"

namespace panel {

BStringView* textView(BRect frame, const char* text, alignment align) {
    auto* view = new BStringView(frame, "coach", text, kResizing, B_WILL_DRAW);
    view->SetAlignment(align);
    return view;
}

BRect row(float top, float left, float right) { return BRect(left, top, right, top + kLine - 1); }

BRect buttonFrame(float top, bool right) {
    return right ? BRect(kButtonSplit + 2, top, kRight, top + kButtonHeight)
                 : BRect(kLeft, top, kButtonSplit - 2, top + kButtonHeight);
}

void setShown(BView* view, bool shown) {
    if (shown && view->IsHidden()) view->Show();
    if (!shown && !view->IsHidden()) view->Hide();
}

BButton* addButton(BView* page, BRect frame, const char* name, const char* label, BMessage* message,
                   const char* key) {
    auto* b = new BButton(frame, name, label, message, kResizing, B_WILL_DRAW | B_NAVIGABLE);
    page->AddChild(b);
    b->SetTarget(page->Window());
    b->SetAccessibleDescription(key);
    return b;
}

void Head::build(BView* page) {
    // The heading's row is a little taller, for the bold face's descenders.
    BRect heading = row(4, kLeft, kModeLeft - 1);
    heading.bottom += kHeadingExtra;
    turn = textView(heading, pentova::tr("Starting"));
    BFont bold(be_bold_font);
    turn->SetFont(&bold, B_FONT_ALL);
    heading.left = kModeLeft;
    heading.right = kRight;
    mode = textView(heading, "", B_ALIGN_RIGHT);
    best = textView(row(20), "");
    final = textView(row(34), "");
    for (BView* v : std::initializer_list<BView*>{turn, mode, best, final}) page->AddChild(v);
}

void Head::set(const std::string& turnText, const std::string& modeText,
               const std::string& bestText, const std::string& finalText) {
    turn->SetText(turnText.c_str());
    mode->SetText(modeText.c_str());
    best->SetText(bestText.c_str());
    final->SetText(finalText.c_str());
}

}  // namespace panel
