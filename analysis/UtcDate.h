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
    // Whether `text` has that form (the digits are not checked further).
    static bool looksRight(std::string_view text);
    // The moment `text` names; nullopt when it is no such date.
    static std::optional<std::time_t> parse(std::string_view text);
};

}  // namespace pentova::analysis

#endif
