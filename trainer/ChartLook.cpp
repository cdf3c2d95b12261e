#include "ChartLook.h"

#include <Font.h>
#include <View.h>

#include <algorithm>

void ChartLook::useLabelFont(BView& chart) {
    BFont small(be_plain_font);
    small.SetSize(kLabelSize);
    chart.SetFont(&small, B_FONT_ALL);
}

void ChartLook::widen(double& low, double& high) {
    low = std::max(0.0, low - kHeadroom);
    high += kHeadroom;
}
