/*
 * Checks that parseServerDateTime reads day-month-year#hour:minute:second text as local time and
 * turns down near misses of that form.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "services/ServerClock.h"

namespace {

// Undoes the parse in the machine's own time zone, so the expected fields hold wherever the test
// runs.
std::tm local(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm out{};
    localtime_r(&tt, &out);
    return out;
}

TEST(ServerClock, ReadsDayMonthYearAndTimeAsLocalTime) {
    auto when = parseServerDateTime("01-02-2027#03:04:05");
    ASSERT_TRUE(when);
    const std::tm tm = local(*when);
    EXPECT_EQ(tm.tm_mday, 1);
    EXPECT_EQ(tm.tm_mon, 1);  // February
    EXPECT_EQ(tm.tm_year, 2027 - 1900);
    EXPECT_EQ(tm.tm_hour, 3);
    EXPECT_EQ(tm.tm_min, 4);
    EXPECT_EQ(tm.tm_sec, 5);
}

TEST(ServerClock, AnythingButADateAndTimeIsRefused) {
    // Shape alone is not enough: mktime would roll 31-02-2026 over to 3 March.
    for (const char* text :
         {"", "17-12-2026", "17-12-2026#09:05", "17/12/2026#09:05:30", "31-02-2026#00:00:00", "17-13-2026#09:05:30",
          "17-12-2026#24:00:00", "x7-12-2026#09:05:30", "17-12-2026#09:05:30#1", "<html>busy</html>"})
        EXPECT_FALSE(parseServerDateTime(text)) << text;
}

}  // namespace
