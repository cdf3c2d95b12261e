#include "RecordsPage.h"

#include <Button.h>
#include <Message.h>
#include <Window.h>

#include "DecisionText.h"
#include "LocalDate.h"
#include "TrainerPages.h"
#include "Translate.h"

using namespace panel;
using pentova::format;
using pentova::tr;
using pentova::trn;
using pentova::analysis::DecisionText;

namespace {

constexpr float kRowsTop = kTableTop;
constexpr float kFootTop = kRowsTop + kLine * RecordsFacts::kRows + 4;
// The rows' columns: the mark, the date, the score, the rating, finished or not.
constexpr float kMarkRight = 18, kDateRight = 118, kScoreRight = 150, kRatingRight = 220;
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

// In the player's time zone; the record keeps UTC.
std::string shownDate(const std::string& date) { return pentova::analysis::LocalDate::shown(date); }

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
    addButton(this, buttonFrame(kFirstButtonRow, false), "coach", tr("Review it (Enter)"),
              new BMessage(kOpenRecord),
              tr("Shortcut: the Enter key; Up and Down choose the game"));
    addButton(this, buttonFrame(kSecondButtonRow, false), "coach", tr("Close list (Esc)"),
              new BMessage(kToggleRecords), tr("Shortcut: the Escape key or the L key"));
}

void RecordsPage::show(const RecordsFacts& f) {
    const std::string heading = format(tr("Kept games: %d"), static_cast<int>(f.total));
    const std::string under =
        f.total == 0 ? tr("No game is kept yet") : tr("Up and Down choose, Enter reviews");
    const int unreadable = static_cast<int>(f.unreadable);
    const std::string note =
        unreadable > 0
            ? format(trn("%d record could not be read", "%d records could not be read", unreadable),
                     unreadable)
            : "";
    head_.set(heading, "", under, note);
    for (int r = 0; r < RecordsFacts::kRows; ++r) {
        const Line& l = lines_[r];
        const RecordsFacts::Row* row = r < static_cast<int>(f.rows.size()) ? &f.rows[r] : nullptr;
        const std::string date = row ? shownDate(row->date) : "";
        const std::string state = row ? (row->finished ? tr("finished") : tr("abandoned")) : "";
        const bool chosen = row && row->index == f.chosen;
        l.mark->SetText(chosen ? kMark : "");
        l.date->SetText(date.c_str());
        static_cast<RecordLine*>(l.date)->index = row ? row->index : -1;
        l.score->SetText(row ? std::to_string(row->score).c_str() : "");
        l.rating->SetText(row ? row->rating.c_str() : "");
        l.state->SetText(state.c_str());
        std::string name;
        if (row) {
            // TRANSLATORS: a kept game for screen readers: "2027-01-03 14:20: score 231, Strong,
            // finished".
            name = row->rating.empty() ? format(tr("%1$s: score %2$d, %3$s"), date.c_str(),
                                                row->score, state.c_str())
                                       : format(tr("%1$s: score %2$d, %3$s, %4$s"), date.c_str(),
                                                row->score, row->rating.c_str(), state.c_str());
            if (chosen) name = format(tr("%s, chosen"), name.c_str());
        }
        l.date->SetAccessibleName(name.c_str());
    }
    foot_.layout(kFootTop);
}
