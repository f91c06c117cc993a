/*
 * Opens a video container with FFmpeg after checking the file's type and size, and limits which
 * formats and protocols FFmpeg may use. Each failure path leaves nothing open and describes the
 * cause in one line.
 */
#include "engine/video/VideoFile.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

#include <system_error>

namespace engine::videofile {

namespace {
const char* const kContainers = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";
}  // namespace

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

AVFormatContext* openContainer(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no video file at " + file.string();
        return nullptr;
    }
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec || bytes == 0 || bytes > maxBytes) {
        // When the size cannot be read, file_size returns a huge error value, so 0 is reported
        // instead.
        error = "the video file is " + std::to_string(ec ? 0 : bytes) + " bytes, outside the allowed size";
        return nullptr;
    }
    AVFormatContext* format = avformat_alloc_context();
    if (!format) {
        error = "out of memory";
        return nullptr;
    }
    // The context frees this string itself, so it needs a copy made by FFmpeg's allocator.
    format->format_whitelist = av_strdup(kContainers);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The explicit prefix keeps a colon in the file name from being read as a protocol.
    const std::string path = "file:" + file.string();
    int rc = avformat_open_input(&format, path.c_str(), nullptr, &options);
    // FFmpeg leaves unused options in the dictionary, so it is freed on success and failure alike.
    av_dict_free(&options);
    if (rc < 0) {
        // avformat_open_input frees the context on failure.
        error = "not a video file: " + avError(rc);
        return nullptr;
    }
    if ((rc = avformat_find_stream_info(format, nullptr)) < 0) {
        // From here on the context is open and must be closed, not merely freed.
        avformat_close_input(&format);
        error = "the video's streams cannot be read: " + avError(rc);
        return nullptr;
    }
    return format;
}

}  // namespace engine::videofile
