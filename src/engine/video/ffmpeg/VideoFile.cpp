/*
 * Opens a video container within set limits and pulls decoded frames out of one of its streams.
 * The calls build on each other: openStream(), a check of `stream` by the caller, openDecoder(),
 * then receive() until it returns 0, and rewind() for another pass. A DecodeContext owns what
 * these steps allocate, so a failed step leaves the cleanup to its destructor.
 */
#include "engine/video/ffmpeg/VideoFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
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
        error = "the video file is " + std::to_string(ec ? 0 : bytes) + " bytes, outside the allowed size";
        return nullptr;
    }
    AVFormatContext* format = avformat_alloc_context();
    if (!format) {
        error = "out of memory";
        return nullptr;
    }
    // Duplicated because FFmpeg frees this string together with the context.
    format->format_whitelist = av_strdup(kContainers);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The prefix keeps a colon in the path from being read as a protocol name, as in "a:b.mp4".
    const std::string path = "file:" + file.string();
    int rc = avformat_open_input(&format, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0) {
        // avformat_open_input frees the context on failure.
        error = "not a video file: " + avError(rc);
        return nullptr;
    }
    if ((rc = avformat_find_stream_info(format, nullptr)) < 0) {
        avformat_close_input(&format);
        error = "the video's streams cannot be read: " + avError(rc);
        return nullptr;
    }
    return format;
}

// These calls accept null pointers, so a context that was opened halfway can be destroyed too.
DecodeContext::~DecodeContext() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
}

bool DecodeContext::openStream(const std::filesystem::path& file, std::uintmax_t maxBytes, AVMediaType type,
                               const AVCodec*& found, std::string& error) {
    format = openContainer(file, maxBytes, error);
    if (!format) return false;
    found = nullptr;
    // A negative answer is stored and the function still returns true. openDecoder() uses `stream`
    // as an index, so callers must check it first.
    stream = av_find_best_stream(format, type, -1, -1, &found, 0);
    if (stream >= 0)
        for (unsigned i = 0; i < format->nb_streams; ++i)
            if (static_cast<int>(i) != stream) format->streams[i]->discard = AVDISCARD_ALL;
    return true;
}

bool DecodeContext::openDecoder(const AVCodec* found, const std::string& what, std::string& error) {
    codec = avcodec_alloc_context3(found);
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    if (!codec || !packet || !frame) {
        error = "out of memory";
        return false;
    }
    int rc = avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
    if (rc >= 0) rc = avcodec_open2(codec, found, nullptr);
    if (rc < 0) {
        error = what + " decoder cannot be opened: " + avError(rc);
        return false;
    }
    return true;
}

// The decoder is asked for a frame before it is fed, since one packet may yield no frame or
// several. Packets are read just when it asks for more input.
int DecodeContext::receive(const std::string& what, std::string& error) {
    for (;;) {
        const int got = avcodec_receive_frame(codec, frame);
        if (got == 0) return 1;
        if (got == AVERROR_EOF) return 0;
        if (got != AVERROR(EAGAIN)) {
            error = what + " does not decode: " + avError(got);
            return -1;
        }
        // After the end of the file there is nothing left to feed, so a request for more input
        // would otherwise repeat forever.
        if (draining) {
            error = what + " decoder stalled";
            return -1;
        }
        const int read = av_read_frame(format, packet);
        if (read == AVERROR_EOF) {
            draining = true;
            // A null packet tells the decoder that the input is over, and it then hands out the
            // frames it had delayed.
            avcodec_send_packet(codec, nullptr);
            continue;
        }
        if (read < 0) {
            error = "the video file cannot be read: " + avError(read);
            return -1;
        }
        int sent = 0;
        // Discarding is a request to the demuxer, so packets of other streams are still filtered
        // out here.
        if (packet->stream_index == stream) sent = avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
        // A decoder that refuses everything shows up as a stream without frames.
        if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
            error = what + " does not decode: " + avError(sent);
            return -1;
        }
    }
}

bool DecodeContext::rewind(std::string& error) {
    const AVStream* s = format->streams[stream];
    // The backward flag lands on a keyframe at or before the start, from which decoding can begin.
    // A stream's first timestamp need not be 0.
    const int seek = av_seek_frame(format, stream, s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time,
                                   AVSEEK_FLAG_BACKWARD);
    if (seek < 0) {
        error = "the video cannot go back to its start: " + avError(seek);
        return false;
    }
    // A decoder that was drained takes no new packets until it is flushed, so the flush and the
    // cleared flag belong together.
    avcodec_flush_buffers(codec);
    draining = false;
    return true;
}

}  // namespace engine::videofile
