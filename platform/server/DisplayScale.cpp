#include "DisplayScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace kit::server {

namespace {

constexpr std::string_view kXftDpi = "Xft.dpi";

std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// The whole trimmed text must be a finite number: "192" parses, while "192dpi", "inf" and an empty
// text give nothing.
std::optional<double> Number(std::string_view text) {
    text = Trim(text);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Hundredths of the renderer step nearest to factor, unbounded above.
int64_t StepHundredths(double factor) {
    constexpr int kStep = render::DeviceScale::kStepHundredths;
    constexpr double kStepsPerUnit = double{render::DeviceScale::kUnit} / kStep;
    constexpr double kLargest = 1e6;  // far beyond any scale, short of overflow
    return std::llround(std::clamp(factor, 0.0, kLargest) * kStepsPerUnit) * kStep;
}

}  // namespace

int DisplayScale::FromFactor(double factor) {
    if (!std::isfinite(factor)) return kMin;
    // Rounds before clamping: 1.25 gives 1, 1.5 gives 2, and 0 is raised to 1.
    return static_cast<int>(std::clamp(std::lround(factor), long{kMin}, long{kMax}));
}

render::DeviceScale DisplayScale::Nearest(double factor) {
    if (!std::isfinite(factor)) return kMin;
    const int64_t hundredths =
        std::min<int64_t>(StepHundredths(factor), render::DeviceScale::kMaxHundredths);
    return render::DeviceScale::FromHundredths(static_cast<int>(hundredths));
}

render::DeviceScale DisplayScale::FromPreferred(uint32_t scale_120) {
    return Nearest(static_cast<double>(scale_120) / kPreferredUnit);
}

int DisplayScale::Whole(render::DeviceScale scale) {
    constexpr int kUnit = render::DeviceScale::kUnit;
    return (scale.Hundredths() + kUnit / 2) / kUnit;
}

std::optional<int> DisplayScale::FromGdkScale(const char* gdk_scale) {
    if (gdk_scale == nullptr) return std::nullopt;
    const std::string_view text = Trim(gdk_scale);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "2" gives 2, "8" is capped to 4, and "1.5" stops at the point, so it counts as unset.
    if (text.empty() || error != std::errc() || stop != end || value <= 0) return std::nullopt;
    return std::min(value, kMax);
}

render::DeviceScale DisplayScale::FromSettings(const char* gdk_scale,
                                               std::optional<double> xft_dpi) {
    constexpr int kUnit = render::DeviceScale::kUnit;
    // Xft.dpi in steps first, so that 191.9 dpi counts as 2 and not as 1.95.
    int64_t dpi_hundredths = kUnit;
    if (xft_dpi && std::isfinite(*xft_dpi) && *xft_dpi > kBaseDpi)
        dpi_hundredths = StepHundredths(*xft_dpi / kBaseDpi);
    const int64_t whole = FromGdkScale(gdk_scale).value_or(
        static_cast<int>(std::min<int64_t>(dpi_hundredths / kUnit, kMax)));
    const int64_t hundredths = whole * kUnit + dpi_hundredths % kUnit;
    return render::DeviceScale::FromHundredths(
        static_cast<int>(std::min<int64_t>(hundredths, render::DeviceScale::kMaxHundredths)));
}

std::optional<double> DisplayScale::XftDpi(std::string_view resources) {
    std::optional<double> found;
    while (!resources.empty()) {
        const size_t end = std::min(resources.find('\n'), resources.size());
        const std::string_view line = Trim(resources.substr(0, end));
        // Capped because a last line without a newline has no character to skip after it.
        resources.remove_prefix(std::min(end + 1, resources.size()));
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != kXftDpi) continue;
        // The last entry wins, as in an X resource database.
        const std::optional<double> dpi = Number(line.substr(colon + 1));
        if (dpi && *dpi > 0) found = dpi;
    }
    return found;
}

}  // namespace kit::server
