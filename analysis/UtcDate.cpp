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
    if (date.size() != kPattern.size()) return false;
    for (size_t i = 0; i < date.size(); ++i) {
        const bool digit = date[i] >= '0' && date[i] <= '9';
        if (kPattern[i] == 'd' ? !digit : date[i] != kPattern[i]) return false;
    }
    return true;
}

std::optional<std::time_t> UtcDate::parse(std::string_view text) {
    if (!looksRight(text)) return std::nullopt;
    auto number = [&](size_t at, size_t length) {
        int n = 0;
        for (size_t i = at; i < at + length; ++i) n = n * 10 + (text[i] - '0');
        return n;
    };
    std::tm utc{};
    utc.tm_year = number(0, 4) - 1900;
    utc.tm_mon = number(5, 2) - 1;
    utc.tm_mday = number(8, 2);
    utc.tm_hour = number(11, 2);
    utc.tm_min = number(14, 2);
    utc.tm_sec = number(17, 2);
    if (utc.tm_mon > 11 || utc.tm_mday < 1 || utc.tm_mday > 31 || utc.tm_hour > 23 ||
        utc.tm_min > 59 || utc.tm_sec > 60)
        return std::nullopt;
    return timegm(&utc);
}

}  // namespace pentova::analysis
