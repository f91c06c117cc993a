/*
 * Decides from the stored claim text, the stored day key and the current time whether a bonus is
 * due and for which day. The text is parsed to an instant first, so the comparison does not depend
 * on the local zone. Nothing is kept here: the caller stores what formatClaimTime and
 * dayKeyAfterClaim return and passes it back to decide.
 */
#include "bonus/DailyBonusLadder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace dailybonus {
namespace {

constexpr auto kDay = std::chrono::hours(24);

}  // namespace

std::string formatClaimTime(Clock::time_point when) {
    const std::time_t t = Clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    const long offset = local.tm_gmtoff;
    // Zones lie within a day of UTC.
    const int minutes = static_cast<int>(((offset < 0 ? -offset : offset) / 60) % (24 * 60));
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+',
                  minutes / 60, minutes % 60);
    return text;
}

std::optional<Clock::time_point> parseClaimTime(const std::string& text) {
    int year, month, day, hour, minute, second, offHours, offMinutes;
    char sign, end;
    // Nine conversions, not ten, mean that nothing follows the offset. The length check is needed
    // too, since %2d also takes a single digit.
    if (text.size() != 25 || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d%c", &year, &month, &day,
                                         &hour, &minute, &second, &sign, &offHours, &offMinutes, &end) != 9)
        return std::nullopt;
    if (sign != '+' && sign != '-') return std::nullopt;
    // The checks below zero matter because %2d reads "-1" as a number.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 ||
        offHours > 14 || offMinutes > 59 || hour < 0 || minute < 0 || second < 0 || offHours < 0 || offMinutes < 0)
        return std::nullopt;
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    const std::time_t asUtc = timegm(&utc);
    // timegm rolls 31 February over into March: such a date was never written by us.
    if (asUtc == static_cast<std::time_t>(-1) || utc.tm_mday != day || utc.tm_mon != month - 1) return std::nullopt;
    // Local time is ahead of UTC by the offset, so it is subtracted: 09:13:24+01:00 becomes
    // 08:13:24 UTC.
    const long offset = (sign == '-' ? -1L : 1L) * (offHours * 3600L + offMinutes * 60L);
    return Clock::from_time_t(asUtc - offset);
}

Offer decide(const std::optional<std::string>& lastClaim, int dayKey, Clock::time_point now) {
    Offer offer;
    if (!lastClaim) {
        offer.day = 0;
        return offer;
    }
    const auto claimed = parseClaimTime(*lastClaim);
    if (!claimed) {
        offer.unreadableClaim = true;
        offer.day = 0;
        return offer;
    }
    // Rounds down, also below zero: 23 hours after a claim gives 0, and a claim one hour in the
    // future gives -1. Both are less than a day.
    const auto wholeDays = std::chrono::floor<std::chrono::days>(now - *claimed).count();
    if (wholeDays < 1) {
        offer.nextAt = *claimed + kDay;
        return offer;
    }
    offer.day = std::clamp(dayKey, 0, kDays - 1);
    return offer;
}

// Claiming index 6 stores 7, one past the ladder, which decide brings back to 6 on the next claim.
int dayKeyAfterClaim(int day) { return std::clamp(day + 1, 1, kDays); }

}  // namespace dailybonus
