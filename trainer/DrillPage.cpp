#include "DrillPage.h"

#include "TextWrap.h"

using namespace panel;

namespace {
constexpr float kKeysTop = kTableTop + 17 * kLine;
// Room left at a wrapped line's end: at scale 2 ink runs a little wider.
constexpr float kWrapSlack = 10;
}  // namespace

DrillPage::DrillPage(BRect frame) : BView(frame, "drill", kResizing, 0) {}

void DrillPage::AttachedToWindow() {
    head_.build(this);
    for (int i = 0; i < kWhyLines; ++i) why_[i] = textView(row(kTableTop + kLine * i), "");
    for (BStringView* line : why_) AddChild(line);
    keys_ = textView(row(kKeysTop), "");
    foot_.build(this, {keys_});
}

void DrillPage::show(const DrillFacts& f) {
    head_.set(f.heading, "", f.prompt, f.best);
    const std::vector<std::string> lines =
        TextWrap::lines(*why_[0], f.why, kRight - kLeft - kWrapSlack);
    for (int i = 0; i < kWhyLines; ++i)
        why_[i]->SetText(i < static_cast<int>(lines.size()) ? lines[i].c_str() : "");
    keys_->SetText(f.keys.c_str());
    foot_.layout(kKeysTop);
}
