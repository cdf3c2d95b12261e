/*
 * Turns desktop scale settings into one small integer factor. The helpers trim and parse text
 * without throwing, so a malformed setting comes back as empty and not as zero. FromSettings tries
 * GDK_SCALE first and falls back to a DPI value, which XftDpi can extract from X resource text. No
 * state is kept between calls.
 */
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

}  // namespace

int DisplayScale::FromFactor(double factor) {
    if (!std::isfinite(factor)) return kMin;
    // Rounds before clamping: 1.25 gives 1, 1.5 gives 2, and 0 is raised to 1.
    return static_cast<int>(std::clamp(std::lround(factor), long{kMin}, long{kMax}));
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

int DisplayScale::FromSettings(const char* gdk_scale, std::optional<double> xft_dpi) {
    if (const std::optional<int> scale = FromGdkScale(gdk_scale)) return *scale;
    if (xft_dpi && *xft_dpi > 0) return FromFactor(*xft_dpi / kBaseDpi);
    return kMin;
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
