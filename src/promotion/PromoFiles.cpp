/*
 * Checks file names, picture files and stored dates before the advert code uses them, and answers
 * a failed check with an empty path, nullopt or false. The functions keep no state between calls.
 * The date functions belong together: dayText writes the format that parseDay reads, and
 * storedToday compares two days that both went through parseDay.
 */
#include "promotion/PromoFiles.h"

#include <stb_image.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "services/StudioSettings.h"

namespace promotion {

namespace fs = std::filesystem;

fs::path fileIn(const fs::path& folder, const std::string& name) {
    if (folder.empty() || name.empty() || packageIdForFileName(name) != name || name == "." || name == "..")
        return {};
    const fs::path root = folder.lexically_normal();
    const fs::path file = (root / name).lexically_normal();
    // The expected parent is taken from a joined path because a folder given as "data/" keeps its
    // slash when normalised, while the parent of "data/name" is "data". Comparing with root itself
    // would refuse each file in such a folder.
    if (file.parent_path() != (root / "_").parent_path()) return {};  // checked after joining, whatever the name
    return file;
}

std::string lastPartOf(const std::string& packageId) {
    const auto dot = packageId.rfind('.');
    // An id without a dot is returned whole; one that ends in a dot gives an empty string.
    return dot == std::string::npos ? packageId : packageId.substr(dot + 1);
}

std::string sliderImageName(int index) { return "AD" + std::to_string(index) + ".jpg"; }
std::string sliderIconName(int index) { return "AD" + std::to_string(index) + "_I.png"; }

std::optional<engine::Picture> loadPicture(const fs::path& file, const PictureLimits& limits, std::string& error) {
    std::error_code ec;
    // The size is asked for before anything is read, so an oversized file is refused without being
    // loaded into memory.
    const std::uintmax_t bytes = fs::file_size(file, ec);
    if (ec) {
        error = "no picture at " + file.filename().string();
        return std::nullopt;
    }
    if (bytes == 0 || bytes > limits.maxBytes) {
        error = file.filename().string() + " is " + std::to_string(bytes) + " bytes, outside the allowed size";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* raw = reinterpret_cast<const stbi_uc*>(data.data());
    const int size = static_cast<int>(data.size());
    // Only the two formats a store image comes in; stb would also take others.
    const bool png = data.size() > 8 && std::memcmp(data.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
    const bool jpeg = data.size() > 3 && std::memcmp(data.data(), "\xFF\xD8\xFF", 3) == 0;
    int w = 0, h = 0, channels = 0;
    // This reads only the picture's header, so the sides can be tested before the decoder
    // allocates pixels. At the default limit, 4096 x 4096 with four channels already takes 64 MiB.
    if ((!png && !jpeg) || !stbi_info_from_memory(raw, size, &w, &h, &channels)) {
        error = file.filename().string() + " is not a PNG or JPEG picture";
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide) {
        error = file.filename().string() + " is " + std::to_string(w) + "x" + std::to_string(h) +
                ", outside the allowed size";
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the file holds, so a JPEG with three channels also fills
    // the four bytes per pixel copied below; channels still reports the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(raw, size, &w, &h, &channels, 4);
    if (!pixels) {
        error = file.filename().string() + " does not decode: " + stbi_failure_reason();
        return std::nullopt;
    }
    engine::Picture picture(w, h);
    std::memcpy(picture.data(), pixels, picture.byteSize());
    stbi_image_free(pixels);
    return picture;
}

namespace {

std::tm localDay(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm day{};
    localtime_r(&t, &day);
    day.tm_hour = day.tm_min = day.tm_sec = 0;
    return day;
}

}  // namespace

std::string dayText(std::chrono::system_clock::time_point when) {
    const std::tm day = localDay(when);
    char text[64];
    // tm counts months from 0 and years from 1900: 26 December 2026 is held as 11, 26 and 126.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d 00:00:00", day.tm_mon + 1, day.tm_mday, day.tm_year + 1900);
    return text;
}

std::optional<std::chrono::system_clock::time_point> parseDay(const std::string& text) {
    int month = 0, mday = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // Exactly six conversions means the text ended after the seconds. A seventh means something
    // follows them, and fewer means a broken field. The %2d fields also accept a sign, hence the
    // tests for negative times below.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &month, &mday, &year, &hour, &minute, &second,
                    &tail) != 6)
        return std::nullopt;
    if (month < 1 || month > 12 || mday < 1 || mday > 31 || year < 1970 || year > 9999 || hour > 23 || minute > 59 ||
        second > 59 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = mday;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // Lets mktime find out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // mktime carries an impossible day over: 02/31/2026 becomes 3 March, so tm_mday comes back as
    // 3 instead of 31.
    if (t == static_cast<std::time_t>(-1) || tm.tm_mday != mday) return std::nullopt;  // 31 February
    return std::chrono::system_clock::from_time_t(t);
}

bool storedToday(const std::string& stored, std::chrono::system_clock::time_point now) {
    const auto day = parseDay(stored);
    if (!day) return false;
    // The trip through text cuts now down to local midnight, so a day stored by dayText differs by
    // zero at any hour of that same day. A stored time later than midnight today counts as the
    // future and is refused.
    const auto today = parseDay(dayText(now));
    if (!today || *day > *today) return false;
    return *today - *day < std::chrono::hours(24);
}

}  // namespace promotion
