#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>

// The daily bonus's rules, apart from its page: when a claim is due, which day of the
// seven-day ladder it pays, and the stored text form of the last claim's time.
namespace dailybonus {

using Clock = std::chrono::system_clock;

inline constexpr std::array<int, 7> kDailyCashAmount{500, 1000, 1500, 2000, 2500, 3000, 3500};
inline constexpr int kDays = static_cast<int>(kDailyCashAmount.size());

// Local date and time with its offset from UTC, "2026-12-26T09:13:24+01:00", so the
// same instant is read back whatever the zone or daylight saving does meanwhile.
std::string formatClaimTime(Clock::time_point when);
// Null for any other text (and for impossible dates).
std::optional<Clock::time_point> parseClaimTime(const std::string& text);

struct Offer {
    int day = -1;                 // the ladder index to offer, or -1: nothing due now
    Clock::time_point nextAt{};   // when nothing is due: when the next claim opens
    bool unreadableClaim = false; // the stored claim time was not understood
};

// `lastClaim`: the stored "DailyCoins" text, null when never claimed. `dayKey`: the
// stored "DayKey", the next ladder index. A claim opens once a whole day has passed
// since the last; a claim time in the future (a clock set back) counts as less than a
// day. A text that does not parse counts as no claim yet. From the seventh day on the
// last step is offered every day.
Offer decide(const std::optional<std::string>& lastClaim, int dayKey, Clock::time_point now);

// What "DayKey" holds after day `day` has been claimed.
int dayKeyAfterClaim(int day);

}  // namespace dailybonus
