#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

extern "C" {
#include <libavutil/avutil.h>
}

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

namespace engine::videofile {

// Opens `file` for FFmpeg with its streams read: a regular file of 1 to `maxBytes`
// bytes, read through the file protocol only and only as MP4/QuickTime or
// Matroska/WebM (playlist and concatenation formats would follow names written inside
// the file to other files or addresses). Null with `error` (one line) otherwise; the
// caller closes what it gets with avformat_close_input.
AVFormatContext* openContainer(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& error);

std::string avError(int code);

// One stream of a file being decoded: the container, the stream's decoder, and the
// packet and frame passed between them. The pictures and the sound both decode
// through one.
struct DecodeContext {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    // The file is read to its end; the decoder gives up what it still holds.
    bool draining = false;

    DecodeContext() = default;
    DecodeContext(const DecodeContext&) = delete;
    DecodeContext& operator=(const DecodeContext&) = delete;
    ~DecodeContext();

    // Opens the container (see openContainer; false with `error` when it does not
    // open) and picks its best stream of `type`, discarding every other: `stream` is
    // then av_find_best_stream's answer (below 0 when there is no such stream or no
    // decoder for it) and `codec` the stream's decoder.
    bool openStream(const std::filesystem::path& file, std::uintmax_t maxBytes, AVMediaType type,
                    const AVCodec*& codec, std::string& error);
    // Opens the stream's decoder; `what` ("the video", "the video's sound") starts the message.
    bool openDecoder(const AVCodec* codec, const std::string& what, std::string& error);
    // Decodes the next frame of the stream into `frame`. 1: a frame; 0: the end of the
    // stream; below 0: an error (`error`, starting with `what`). A damaged packet is
    // skipped, as players skip it.
    int receive(const std::string& what, std::string& error);
    // Back to the start of the stream for another pass.
    bool rewind(std::string& error);
};

}  // namespace engine::videofile
