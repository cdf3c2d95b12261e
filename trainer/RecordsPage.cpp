#include "RecordsPage.h"

#include <Button.h>
#include <Message.h>
#include <Window.h>

#include "DecisionText.h"
#include "TrainerPages.h"

using namespace panel;
using pentova::analysis::DecisionText;

namespace {

constexpr float kRowsTop = kTableTop;
constexpr float kFootTop = kRowsTop + kLine * RecordsFacts::kRows + 4;
// The rows' columns: the mark, the date, the score, the rating, finished or not.
constexpr float kMarkRight = 18, kDateRight = 118, kScoreRight = 150, kRatingRight = 220;
constexpr size_t kMinute = 16;  // 2026-12-25T18:47 of a date
const char kMark[] = "\u25B8";

// A row that opens its game's review when clicked.
class RecordLine : public BStringView {
public:
    explicit RecordLine(BRect frame) : BStringView(frame, "record", "", kResizing, B_WILL_DRAW) {}
    void MouseDown(BPoint /*where*/) override {
        if (index < 0 || !Window()) return;
        BMessage open(kOpenRecord);
        open.AddInt32("index", index);
        Window()->PostMessage(&open);
    }
    int index = -1;  // in the shelf
};

std::string shownDate(const std::string& date) {
    return date.size() >= kMinute ? date.substr(0, 10) + " " + date.substr(11, 5) : date;
}

}  // namespace

RecordsPage::RecordsPage(BRect frame) : BView(frame, "records", kResizing, 0) {}

void RecordsPage::AttachedToWindow() {
    head_.build(this);
    for (int r = 0; r < RecordsFacts::kRows; ++r) {
        const float top = kRowsTop + kLine * r;
        Line& l = lines_[r];
        l.mark = textView(row(top, kLeft, kMarkRight), "");
        l.date = new RecordLine(row(top, kMarkRight + 2, kDateRight));
        l.score = textView(row(top, kDateRight + 2, kScoreRight), "", B_ALIGN_RIGHT);
        l.rating = textView(row(top, kScoreRight + 8, kRatingRight), "");
        l.state = textView(row(top, kRatingRight + 2, kRight), "");
        for (BStringView* v : {l.mark, l.date, l.score, l.rating, l.state}) AddChild(v);
        // Read as one line a row, from the date; the columns are for the eye.
        for (BStringView* v : {l.mark, l.score, l.rating, l.state}) v->SetAccessibleHidden(true);
    }
    foot_.build(this, {});
    addButton(this, buttonFrame(kFirstButtonRow, false), "coach", "Review it (Enter)",
              new BMessage(kOpenRecord), "Shortcut: the Enter key; Up and Down choose the game");
    addButton(this, buttonFrame(kSecondButtonRow, false), "coach", "Close list (Esc)",
              new BMessage(kToggleRecords), "Shortcut: the Escape key or the L key");
}

void RecordsPage::show(const RecordsFacts& f) {
    std::string heading = "Kept games: " + std::to_string(f.total);
    std::string under = f.total == 0 ? "No game is kept yet" : "Up and Down choose, Enter reviews";
    std::string note =
        f.unreadable > 0 ? DecisionText::count(f.unreadable, "record") + " could not be read" : "";
    head_.set(heading, "", under, note);
    for (int r = 0; r < RecordsFacts::kRows; ++r) {
        const Line& l = lines_[r];
        const RecordsFacts::Row* row = r < static_cast<int>(f.rows.size()) ? &f.rows[r] : nullptr;
        const std::string date = row ? shownDate(row->date) : "";
        const std::string state = row ? (row->finished ? "finished" : "abandoned") : "";
        const bool chosen = row && row->index == f.chosen;
        l.mark->SetText(chosen ? kMark : "");
        l.date->SetText(date.c_str());
        static_cast<RecordLine*>(l.date)->index = row ? row->index : -1;
        l.score->SetText(row ? std::to_string(row->score).c_str() : "");
        l.rating->SetText(row ? row->rating.c_str() : "");
        l.state->SetText(state.c_str());
        std::string name;
        if (row) {
            name = date + ": score " + std::to_string(row->score) +
                   (row->rating.empty() ? "" : ", " + row->rating) + ", " + state;
            if (chosen) name += ", chosen";
        }
        l.date->SetAccessibleName(name.c_str());
    }
    foot_.layout(kFootTop);
}
