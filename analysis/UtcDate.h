#ifndef PENTOVA_ANALYSIS_UTCDATE_H
#define PENTOVA_ANALYSIS_UTCDATE_H

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace pentova::analysis {

// The date of a game as the records and the statistics keep it: UTC to the
// second, "2026-12-25T18:47:47Z".
class UtcDate {
public:
    static std::string of(std::time_t when);
    static std::string now() { return of(std::time(nullptr)); }
    // Whether `text` has that form and names a second that exists (a month
    // of 1..12, a day of that month, 00:00:00..23:59:59, years 1970..9999).
    static bool valid(std::string_view text);
    // The moment a valid date names; nullopt for any other text.
    static std::optional<std::time_t> parse(std::string_view text);
};

}  // namespace pentova::analysis

#endif
