#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct AVFormatContext;

namespace engine::videofile {

// Opens `file` for FFmpeg with its streams read: a regular file of 1 to `maxBytes`
// bytes, read through the file protocol only and only as MP4/QuickTime or
// Matroska/WebM (playlist and concatenation formats would follow names written inside
// the file to other files or addresses). Null with `error` (one line) otherwise; the
// caller closes what it gets with avformat_close_input.
AVFormatContext* openContainer(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& error);

std::string avError(int code);

}  // namespace engine::videofile
