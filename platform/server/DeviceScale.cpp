#include "DeviceScale.h"

#include <charconv>

namespace kit::render {

std::optional<DeviceScale> DeviceScale::Parse(std::string_view text) {
    // Decimal only, at most two places: "1.25" is 125 hundredths exactly.
    const size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    if (whole.empty() || (dot != std::string_view::npos && fraction.empty()) || fraction.size() > 2)
        return std::nullopt;
    int units = 0, part = 0;
    for (char c : whole)
        if (c < '0' || c > '9') return std::nullopt;
    for (char c : fraction)
        if (c < '0' || c > '9') return std::nullopt;
    if (whole.size() > 1) return std::nullopt;
    std::from_chars(whole.data(), whole.data() + whole.size(), units);
    if (!fraction.empty()) {
        std::from_chars(fraction.data(), fraction.data() + fraction.size(), part);
        if (fraction.size() == 1) part *= 10;
    }
    const int hundredths = units * kUnit + part;
    if (hundredths < kMinHundredths || hundredths > kMaxHundredths ||
        hundredths % kStepHundredths != 0)
        return std::nullopt;
    return FromHundredths(hundredths);
}

int64_t DeviceScale::Logical(int64_t device) const {
    int64_t x = device * kUnit / hundredths_;
    while (Start(x) > device) --x;
    while (Start(x + 1) <= device) ++x;
    return x;
}

}  // namespace kit::render
