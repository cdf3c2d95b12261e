#include "UtcDate.h"

namespace pentova::analysis {

namespace {

constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:ddZ";
constexpr int kFirstYear = 1970;  // the clock's epoch: no game is older
constexpr int kMonths = 12;
constexpr int kHours = 24;
constexpr int kMinutes = 60;
constexpr int kFebruary = 2;
constexpr int kMonthDays[kMonths] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int digitsAt(std::string_view text, size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

std::string UtcDate::of(std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

bool UtcDate::valid(std::string_view date) {
    if (date.size() != kPattern.size()) return false;
    for (size_t i = 0; i < date.size(); ++i) {
        const bool digit = date[i] >= '0' && date[i] <= '9';
        if (kPattern[i] == 'd' ? !digit : date[i] != kPattern[i]) return false;
    }
    const int year = digitsAt(date, 0, 4);
    const int month = digitsAt(date, 5, 2);
    const int day = digitsAt(date, 8, 2);
    if (year < kFirstYear || month < 1 || month > kMonths || day < 1) return false;
    const int days = kMonthDays[month - 1] + (month == kFebruary && leapYear(year) ? 1 : 0);
    return day <= days && digitsAt(date, 11, 2) < kHours && digitsAt(date, 14, 2) < kMinutes &&
           digitsAt(date, 17, 2) < kMinutes;
}

std::optional<std::time_t> UtcDate::parse(std::string_view text) {
    if (!valid(text)) return std::nullopt;
    std::tm utc{};
    utc.tm_year = digitsAt(text, 0, 4) - 1900;
    utc.tm_mon = digitsAt(text, 5, 2) - 1;
    utc.tm_mday = digitsAt(text, 8, 2);
    utc.tm_hour = digitsAt(text, 11, 2);
    utc.tm_min = digitsAt(text, 14, 2);
    utc.tm_sec = digitsAt(text, 17, 2);
    return timegm(&utc);
}

}  // namespace pentova::analysis
