/*
 * Redraws one terminal line in place: an update turns the count into a whole percentage, and text
 * goes out only when that number moves.
 */
#include "ProgressBar.h"

#include <unistd.h>

namespace {
constexpr int kWidth = 40;
constexpr int kPercent = 100;
}  // namespace

ProgressBar::ProgressBar(std::FILE* out, int64_t total)
    : out_(out), total_(total > 0 ? total : 1), enabled_(isatty(fileno(out)) != 0) {}

ProgressBar::~ProgressBar() {
    if (enabled_ && shown_ >= 0) std::fputc('\n', out_);
}

void ProgressBar::update(int64_t done) {
    if (!enabled_) return;
    // Integer division rounds down: 7 of 40 gives 17, and 17 percent fills 6 of the 40 cells.
    const int percent = static_cast<int>(done * kPercent / total_);
    if (percent == shown_) return;
    shown_ = percent;
    const int filled = percent * kWidth / kPercent;
    std::fputs("\r[", out_);
    for (int i = 0; i < kWidth; ++i) std::fputc(i < filled ? '#' : '.', out_);
    std::fprintf(out_, "] %3d%%", percent);
    std::fflush(out_);
}
