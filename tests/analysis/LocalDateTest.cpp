// Dates are kept in UTC and shown in the player's time zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "LocalDate.h"
#include "UtcDate.h"

namespace {

using pentova::analysis::LocalDate;
using pentova::analysis::UtcDate;

// TZ for one test, and tzset() both ways so the C library reads it.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

struct Case {
    const char* zone;
    const char* utc;
    const char* shown;
};

class ShownInZone : public testing::TestWithParam<Case> {};

TEST_P(ShownInZone, IsLocalTime) {
    const Case& c = GetParam();
    if (c.zone[0] != ':' && std::string(c.zone).find('/') != std::string::npos &&
        !std::filesystem::exists(std::string("/usr/share/zoneinfo/") + c.zone))
        GTEST_SKIP() << "no tzdata for " << c.zone;
    TimeZone zone(c.zone);
    EXPECT_EQ(LocalDate::shown(c.utc), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ShownInZone,
    testing::Values(Case{"Asia/Tokyo", "2027-01-03T11:22:05Z", "2027-01-03 20:22"},
                    Case{"Asia/Tokyo", "2026-12-31T20:00:00Z", "2027-01-01 05:00"},  // next year
                    Case{"JST-9", "2027-01-03T11:22:05Z", "2027-01-03 20:22"},       // no tzdata
                    Case{"UTC", "2027-01-03T11:22:05Z", "2027-01-03 11:22"},
                    Case{"America/New_York", "2026-07-01T03:30:00Z", "2026-06-30 23:30"},  // DST
                    Case{"America/New_York", "2026-01-01T03:30:00Z", "2025-12-31 22:30"}));

TEST(LocalDate, KeepsWhatIsNoDate) {
    TimeZone zone("JST-9");
    EXPECT_EQ(LocalDate::shown(""), "");
    EXPECT_EQ(LocalDate::shown("yesterday"), "yesterday");
    EXPECT_EQ(LocalDate::shown("2027-13-03T11:22:05Z"), "2027-13-03T11:22:05Z");
}

TEST(UtcDate, ParsesWhatItWrites) {
    TimeZone zone("JST-9");  // the kept form does not depend on the zone
    const std::time_t when = 1798975325;
    EXPECT_EQ(UtcDate::parse(UtcDate::of(when)), when);
    EXPECT_EQ(UtcDate::of(when), "2027-01-03T11:22:05Z");
}

}  // namespace
