#ifndef PENTOVA_ANALYSIS_LOCALDATE_H
#define PENTOVA_ANALYSIS_LOCALDATE_H

#include <string>
#include <string_view>

namespace pentova::analysis {

// A kept date (UTC, "2026-12-25T18:47:47Z") as a player reads it: in the
// local time zone (TZ, else /etc/localtime), to the minute, in the
// language's pattern ("2026-12-26 03:47" in Tokyo).
class LocalDate {
public:
    // Empty for an empty date; a date that is no UTC date is shown as kept.
    static std::string shown(std::string_view utc);
};

}  // namespace pentova::analysis

#endif
