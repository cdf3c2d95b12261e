#include "PanelFoot.h"

#include <View.h>

#include <algorithm>

#include "PanelParts.h"
#include "TextWrap.h"
#include "Translate.h"

using namespace panel;

void PanelFoot::build(BView* page, std::vector<BStringView*> own) {
    lines_ = std::move(own);
    lines_.push_back(textView(row(kTableTop), ""));  // the statistics
    lines_.push_back(textView(row(kTableTop), ""));  // the last scores
    for (BStringView* line : lines_) page->AddChild(line);
    for (auto& line : noteLines_) {
        line = textView(row(kTableTop), "");
        page->AddChild(line);
    }
}

void PanelFoot::setStatus(const std::string& stats, const std::string& scores,
                          const std::string& note) {
    stats_ = stats;
    scores_ = scores;
    note_ = note;
}

void PanelFoot::layout(float top) {
    lines_[lines_.size() - 2]->SetText(stats_.c_str());
    lines_.back()->SetText(scores_.c_str());
    // Every line sits below the last; the note, wrapped, takes the room left.
    float y = top;
    auto place = [&y](BStringView* line) {
        const bool used =
            line->Text() && line->Text()[0] != '\0' && y + kFootLine <= kFootBottom + 1;
        setShown(line, used);
        if (!used) return;
        line->MoveTo(kLeft, y);
        y += kFootLine;
    };
    for (BStringView* line : lines_) place(line);
    const int room = std::min(kNoteLines, static_cast<int>((kFootBottom + 1 - y) / kFootLine));
    std::vector<std::string> note = TextWrap::lines(*noteLines_[0], shortNote(), kRight - kLeft);
    if (static_cast<int>(note.size()) > room && room > 0) {
        // Longer than the room: the last line says where the whole note is.
        note.resize(room);
        note.back() = pentova::tr("(the whole note is on standard error)");
    }
    for (int i = 0; i < kNoteLines; ++i) {
        noteLines_[i]->SetText(i < static_cast<int>(note.size()) ? note[i].c_str() : "");
        place(noteLines_[i]);
    }
}

std::string PanelFoot::shortNote() const {
    // A file by its name alone: the whole path is on standard error. A path
    // starts with a slash and, as a directory's name may hold spaces, goes on
    // over every following word that still holds a slash.
    std::string out;
    size_t at = 0;
    auto wordAt = [this](size_t from) {
        const size_t end = std::min(note_.find(' ', from), note_.size());
        return note_.substr(from, end - from);
    };
    while (at < note_.size()) {
        std::string word = wordAt(at);
        at += word.size() + 1;
        if (!word.empty() && word[0] == '/') {
            while (at < note_.size() && wordAt(at).find('/') != std::string::npos) {
                const std::string more = wordAt(at);
                word += " " + more;
                at += more.size() + 1;
            }
            word.erase(0, word.rfind('/') + 1);
        }
        out += (out.empty() ? "" : " ") + word;
    }
    return out;
}
