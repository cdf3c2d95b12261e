#include "ChartLook.h"

#include <Font.h>
#include <View.h>

#include <algorithm>
#include <string_view>

void ChartLook::useLabelFont(BView& chart) {
    BFont small(be_plain_font);
    small.SetSize(kLabelSize);
    chart.SetFont(&small, B_FONT_ALL);
}

void ChartLook::widen(double& low, double& high) {
    low = std::max(0.0, low - kHeadroom);
    high += kHeadroom;
}

std::string ChartLook::fitted(const BView& chart, const std::string& text, float width) {
    if (chart.StringWidth(text.c_str()) <= width) return text;
    constexpr std::string_view kEllipsis = "\u2026";
    std::string cut = text;
    while (!cut.empty()) {
        // Back a whole UTF-8 character, and the spaces before it.
        unsigned char last = 0;
        do {
            last = static_cast<unsigned char>(cut.back());
            cut.pop_back();
        } while (!cut.empty() && (last & 0xC0) == 0x80);
        while (!cut.empty() && cut.back() == ' ') cut.pop_back();
        const std::string shown = cut + std::string(kEllipsis);
        if (chart.StringWidth(shown.c_str()) <= width) return shown;
    }
    return std::string(kEllipsis);
}
