/*
 * Formats a time as fixed-width UTC text and checks a string for the same shape.
 */
#include "UtcDate.h"

namespace pentova::analysis {

namespace {

constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:ddZ";

}  // namespace

std::string UtcDate::of(std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

bool UtcDate::looksRight(std::string_view date) {
    // Equal lengths keep the index into kPattern within bounds below.
    if (date.size() != kPattern.size()) return false;
    for (size_t i = 0; i < date.size(); ++i) {
        const bool digit = date[i] >= '0' && date[i] <= '9';
        // A 'd' accepts any digit, so month 99 passes.
        if (kPattern[i] == 'd' ? !digit : date[i] != kPattern[i]) return false;
    }
    return true;
}

}  // namespace pentova::analysis
