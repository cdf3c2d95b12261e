#include "LocalDate.h"

#include <ctime>

#include "Translate.h"
#include "UtcDate.h"

namespace pentova::analysis {

std::string LocalDate::shown(std::string_view utc) {
    const std::optional<std::time_t> when = UtcDate::parse(utc);
    if (!when) return std::string(utc);
    std::tm local{};
    if (!localtime_r(&*when, &local)) return std::string(utc);
    // TRANSLATORS: how a game's date and time show in the history, as for
    // strftime(3): %Y year, %m month, %d day, %H hour, %M minute.
    // xgettext:no-c-format
    const char* pattern = pentova::trc("date and time", "%Y-%m-%d %H:%M");
    char text[64];
    if (std::strftime(text, sizeof text, pattern, &local) == 0) return std::string(utc);
    return text;
}

}  // namespace pentova::analysis
