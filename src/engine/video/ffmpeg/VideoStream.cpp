// The pictures of a video file: its first video stream decoded and scaled to RGBA.
#include "engine/video/ffmpeg/ModuleParts.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <memory>

#include "engine/video/ffmpeg/VideoFile.h"

namespace engine::videomodule {

using videofile::avError;

// The state behind one open video. A decoded frame stays in `decode.frame` until nextFrame() has
// scaled it into the caller's buffer.
struct Stream {
    videofile::DecodeContext decode;
    SwsContext* scaler = nullptr;
    int maxSide = 0;
    bool pending = false;  // `decode.frame` holds a frame not handed out yet
    int framesThisPass = 0;
    int loops = 0;
    // Set when decoding or conversion fails; from then on nextFrame() reports an error without
    // touching the decoder.
    bool spent = false;

    ~Stream() { sws_freeContext(scaler); }

    // Time within the pass: a timestamp of 4500 in a stream that starts at 1500 with a time base
    // of 1/1000 gives 3.0 seconds. A frame without a timestamp counts as 0.
    double seconds(const AVFrame& f) const {
        const AVStream* s = decode.format->streams[decode.stream];
        std::int64_t pts = f.best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE) return 0.0;
        if (s->start_time != AV_NOPTS_VALUE) pts -= s->start_time;
        return pts * av_q2d(s->time_base);
    }

    // A frame into `decode.frame` within the size limit. 1: a frame; 0: the end of a pass; <0: an error.
    int next(std::string& error) {
        const int rc = decode.receive("the video", error);
        if (rc <= 0) return rc;
        const AVFrame& f = *decode.frame;
        // Checked for each frame, because the size can change within a stream and differ from the
        // one in the header.
        if (f.width <= 0 || f.height <= 0 || f.width > maxSide || f.height > maxSide) {
            error = "a frame of " + std::to_string(f.width) + "x" + std::to_string(f.height) +
                    " is outside the allowed size";
            return -1;
        }
        return 1;
    }

    // The frame count is tested before seeking: a pass that gave no frames would be followed by
    // another just like it, and nextFrame() would loop without end.
    bool rewind(std::string& error) {
        if (framesThisPass == 0) {
            error = "the video has no frames that decode";
            return false;
        }
        if (!decode.rewind(error)) return false;
        framesThisPass = 0;
        ++loops;
        return true;
    }
};

Stream* openStream(const std::filesystem::path& file, const VideoLimits& limits, std::string& error) {
    auto s = std::make_unique<Stream>();
    s->maxSide = limits.maxSide;
    const AVCodec* codec = nullptr;
    if (!s->decode.openStream(file, limits.maxFileBytes, AVMEDIA_TYPE_VIDEO, codec, error)) return nullptr;
    if (s->decode.stream < 0 || !codec) {
        error = "the file has no video stream this build decodes";
        return nullptr;
    }
    const AVFormatContext* format = s->decode.format;
    const AVCodecParameters* params = format->streams[s->decode.stream]->codecpar;
    // The header's size is checked before the decoder is opened, so an oversized video is refused
    // without decoding a frame.
    if (params->width <= 0 || params->height <= 0 || params->width > limits.maxSide ||
        params->height > limits.maxSide) {
        error = "the video is " + std::to_string(params->width) + "x" + std::to_string(params->height) +
                ", outside the allowed size";
        return nullptr;
    }
    // The container's duration is in units of 1/AV_TIME_BASE second. An unknown duration passes
    // this check.
    if (format->duration != AV_NOPTS_VALUE && static_cast<double>(format->duration) / AV_TIME_BASE > limits.maxSeconds) {
        error = "the video is longer than allowed";
        return nullptr;
    }
    if (!s->decode.openDecoder(codec, "the video", error)) return nullptr;
    // The first frame must decode, or the file is no use to show.
    const int rc = s->next(error);
    if (rc <= 0) {
        if (rc == 0) error = "the video has no frames that decode";
        return nullptr;
    }
    // The frame decoded as a test is kept for the first nextFrame() call, so the video does not
    // lose its opening picture.
    s->pending = true;
    // Ownership passes to the caller, who gives it back through closeStream(); the returns above
    // free the stream themselves.
    return s.release();
}

void closeStream(Stream* stream) { delete stream; }

StreamInfo streamInfo(const Stream* stream) {
    const AVFormatContext* format = stream->decode.format;
    AVStream* s = format->streams[stream->decode.stream];
    StreamInfo info;
    info.width = s->codecpar->width;
    info.height = s->codecpar->height;
    const AVRational rate = av_guess_frame_rate(const_cast<AVFormatContext*>(format), s, nullptr);
    const double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    // A rate of 30000/1001 gives about 0.0334 seconds. An unknown rate, or one outside the range
    // such as 1000, falls back to 0.04.
    info.frameSeconds = fps > 0.5 && fps < 240.0 ? 1.0 / fps : 1.0 / 25.0;
    info.durationSeconds =
        format->duration == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(format->duration) / AV_TIME_BASE;
    return info;
}

bool nextFrame(Stream* stream, int width, int height, std::uint8_t* rgba, double& seconds, std::string& error) {
    Stream& s = *stream;
    if (s.spent) {
        error = "the video stopped decoding";
        return false;
    }
    if (!s.pending) {
        // The end of a pass is not reported to the caller: the stream rewinds and the loop tries
        // again, so the frame returned may be the first of the next pass.
        for (;;) {
            const int rc = s.next(error);
            if (rc > 0) break;
            if (rc < 0 || !s.rewind(error)) {
                s.spent = true;
                return false;
            }
        }
    }
    s.pending = false;
    ++s.framesThisPass;
    const AVFrame& f = *s.decode.frame;
    // The scaler is reused while the sizes and the pixel format stay the same, and replaced when a
    // frame differs.
    s.scaler = sws_getCachedContext(s.scaler, f.width, f.height, static_cast<AVPixelFormat>(f.format), width, height,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) {
        error = "the video's pixel format cannot be converted";
        s.spent = true;
        return false;
    }
    // RGBA is packed in one plane, so the other three stay empty. The caller's buffer must hold
    // width * height * 4 bytes without row padding: a width of 640 makes rows of 2560 bytes.
    std::uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    sws_scale(s.scaler, f.data, f.linesize, 0, f.height, planes, strides);
    // Read before the unref below, which clears the frame's timestamp.
    seconds = s.seconds(f);
    av_frame_unref(s.decode.frame);
    return true;
}

int streamLoops(const Stream* stream) { return stream->loops; }

}  // namespace engine::videomodule
