#pragma once

#include <chrono>
#include <optional>
#include <string>

// The studio web server's clock answers "day-month-year#hour:minute:second", for
// example "17-12-2026#09:05:30", in local time without a zone. Null for any text
// that is not such a date and time (the caller then keeps the device's clock).
std::optional<std::chrono::system_clock::time_point> parseServerDateTime(const std::string& text);
