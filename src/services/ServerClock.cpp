/*
 * Turns the server's clock text into a time point by cutting it at its separators, converting the
 * six parts strictly, checking their ranges and letting mktime apply the device's time zone.
 */
#include "services/ServerClock.h"

#include <charconv>
#include <ctime>
#include <vector>

namespace {

// Empty parts are kept, so a doubled or trailing separator changes the count and the caller's size
// checks refuse the text.
std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = s.find(by, from);
        parts.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

// A leading zero is fine ("09" is 9); spaces, a plus sign or trailing characters are not.
std::optional<int> decimal(const std::string& s) {
    int value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (s.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> parseServerDateTime(const std::string& text) {
    const auto halves = split(text, '#');
    if (halves.size() != 2) return std::nullopt;
    const auto date = split(halves[0], '-');
    const auto time = split(halves[1], ':');
    if (date.size() != 3 || time.size() != 3) return std::nullopt;
    int v[6];
    for (int i = 0; i < 6; ++i) {
        auto n = decimal(i < 3 ? date[i] : time[i - 3]);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    const int day = v[0], month = v[1], year = v[2], hour = v[3], minute = v[4], second = v[5];
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1970 || year > 9999 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    std::tm tm{};
    tm.tm_mday = day;
    // tm counts months from 0 and years from 1900: December 2026 is 11 and 126.
    tm.tm_mon = month - 1;
    tm.tm_year = year - 1900;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // Lets mktime work out whether summer time applies on that date.
    tm.tm_isdst = -1;
    // mktime normalises tm in place, so the requested day and month are kept for the comparison.
    const std::tm asked = tm;
    const std::time_t t = std::mktime(&tm);
    // mktime rolls 31 February over into March: such a day is not a date.
    if (t == static_cast<std::time_t>(-1) || tm.tm_mday != asked.tm_mday || tm.tm_mon != asked.tm_mon)
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}
