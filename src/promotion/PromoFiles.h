#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Picture.h"

// The cross-promotion's cached files in the data folder, and the checks a downloaded
// file passes before anything shows it.
namespace promotion {

inline constexpr const char* kFullScreenImage = "korvane_ad.jpg";
inline constexpr const char* kVideo = "korvane_gif_ad.mp4";

// Bounds of a file worth showing; anything else is thrown away as if it never came.
struct PictureLimits {
    int maxSide = 4096;
    std::uintmax_t maxBytes = 8u << 20;
};

// `name` in `folder`, or an empty path when the name is not a plain file name that
// stays inside the folder: only [A-Za-z0-9._-], not "." or "..", no folders.
std::filesystem::path fileIn(const std::filesystem::path& folder, const std::string& name);

// The part of a package id after its last "." ("com.studio.harbour" -> "harbour").
std::string lastPartOf(const std::string& packageId);
// The mini-games' files: "AD" + i + ".jpg" and "AD" + i + "_I.png".
std::string sliderImageName(int index);
std::string sliderIconName(int index);

// Decodes a PNG or JPEG file that is within `limits`; null with `error` otherwise.
std::optional<engine::Picture> loadPicture(const std::filesystem::path& file, const PictureLimits& limits,
                                           std::string& error);

// A day as the cached files remember it: the local date at midnight,
// "MM/dd/yyyy HH:mm:ss" ("12/26/2026 00:00:00").
std::string dayText(std::chrono::system_clock::time_point when);
std::optional<std::chrono::system_clock::time_point> parseDay(const std::string& text);
// True when `stored` names a day less than one day before `now`'s: today. A stored
// day that does not parse, or lies in the future (a clock set back), is not fresh.
bool storedToday(const std::string& stored, std::chrono::system_clock::time_point now);

}  // namespace promotion
