#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "engine/video/VideoFile.h"

namespace engine {

using videofile::avError;

struct VideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    int outWidth = 0, outHeight = 0;
    int maxSide = 0;
    bool pending = false;      // `frame` holds a frame not handed out yet
    bool draining = false;     // the file is read to its end; the decoder gives up what it holds
    int framesThisPass = 0;
    int loops = 0;
    bool spent = false;

    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    double seconds(const AVFrame& f) const {
        const AVStream* s = format->streams[stream];
        std::int64_t pts = f.best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE) return 0.0;
        if (s->start_time != AV_NOPTS_VALUE) pts -= s->start_time;
        return pts * av_q2d(s->time_base);
    }

    // Decodes into `frame`. 1: a frame; 0: the end of a pass; <0: an error.
    int decode(std::string& error) {
        for (;;) {
            const int got = avcodec_receive_frame(codec, frame);
            if (got == 0) {
                if (frame->width <= 0 || frame->height <= 0 || frame->width > maxSide || frame->height > maxSide) {
                    error = "a frame of " + std::to_string(frame->width) + "x" + std::to_string(frame->height) +
                            " is outside the allowed size";
                    return -1;
                }
                return 1;
            }
            if (got == AVERROR_EOF) return 0;
            if (got != AVERROR(EAGAIN)) {
                error = "the video does not decode: " + avError(got);
                return -1;
            }
            if (draining) {
                error = "the video decoder stalled";
                return -1;
            }
            const int read = av_read_frame(format, packet);
            if (read == AVERROR_EOF) {
                draining = true;
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (read < 0) {
                error = "the video file cannot be read: " + avError(read);
                return -1;
            }
            int sent = 0;
            if (packet->stream_index == stream) sent = avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            // A damaged packet is skipped as players skip it; a decoder that refuses
            // everything shows up as a pass without frames.
            if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
                error = "the video does not decode: " + avError(sent);
                return -1;
            }
        }
    }

    bool rewind(std::string& error) {
        if (framesThisPass == 0) {
            error = "the video has no frames that decode";
            return false;
        }
        const int seek = av_seek_frame(format, stream, format->streams[stream]->start_time == AV_NOPTS_VALUE
                                                           ? 0
                                                           : format->streams[stream]->start_time,
                                       AVSEEK_FLAG_BACKWARD);
        if (seek < 0) {
            error = "the video cannot go back to its start: " + avError(seek);
            return false;
        }
        avcodec_flush_buffers(codec);
        draining = false;
        framesThisPass = 0;
        ++loops;
        return true;
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::filesystem::path& file, const VideoLimits& limits,
                                                 std::string& error) {
    auto s = std::make_unique<State>();
    s->maxSide = limits.maxSide;
    s->format = videofile::openContainer(file, limits.maxFileBytes, error);
    if (!s->format) return nullptr;
    const AVCodec* codec = nullptr;
    s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (s->stream < 0 || !codec) {
        error = "the file has no video stream this build decodes";
        return nullptr;
    }
    for (unsigned i = 0; i < s->format->nb_streams; ++i)
        if (static_cast<int>(i) != s->stream) s->format->streams[i]->discard = AVDISCARD_ALL;
    const AVCodecParameters* params = s->format->streams[s->stream]->codecpar;
    if (params->width <= 0 || params->height <= 0 || params->width > limits.maxSide ||
        params->height > limits.maxSide) {
        error = "the video is " + std::to_string(params->width) + "x" + std::to_string(params->height) +
                ", outside the allowed size";
        return nullptr;
    }
    if (s->format->duration != AV_NOPTS_VALUE &&
        static_cast<double>(s->format->duration) / AV_TIME_BASE > limits.maxSeconds) {
        error = "the video is longer than allowed";
        return nullptr;
    }
    s->codec = avcodec_alloc_context3(codec);
    s->packet = av_packet_alloc();
    s->frame = av_frame_alloc();
    if (!s->codec || !s->packet || !s->frame) {
        error = "out of memory";
        return nullptr;
    }
    int rc = 0;
    if ((rc = avcodec_parameters_to_context(s->codec, params)) < 0 ||
        (rc = avcodec_open2(s->codec, codec, nullptr)) < 0) {
        error = "the video's codec cannot be opened: " + avError(rc);
        return nullptr;
    }
    s->outWidth = params->width;
    s->outHeight = params->height;
    // The first frame must decode, or the file is no use to show.
    rc = s->decode(error);
    if (rc <= 0) {
        if (rc == 0) error = "the video has no frames that decode";
        return nullptr;
    }
    s->pending = true;
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(s)));
}

int VideoDecoder::width() const { return state_->format->streams[state_->stream]->codecpar->width; }
int VideoDecoder::height() const { return state_->format->streams[state_->stream]->codecpar->height; }

double VideoDecoder::frameSeconds() const {
    const AVRational rate = av_guess_frame_rate(state_->format, state_->format->streams[state_->stream], nullptr);
    const double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    return fps > 0.5 && fps < 240.0 ? 1.0 / fps : 1.0 / 25.0;
}

double VideoDecoder::durationSeconds() const {
    return state_->format->duration == AV_NOPTS_VALUE ? 0.0
                                                       : static_cast<double>(state_->format->duration) / AV_TIME_BASE;
}

void VideoDecoder::setOutputSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > state_->maxSide || height > state_->maxSide) return;
    state_->outWidth = width;
    state_->outHeight = height;
}

int VideoDecoder::outputWidth() const { return state_->outWidth; }
int VideoDecoder::outputHeight() const { return state_->outHeight; }
int VideoDecoder::loops() const { return state_->loops; }

bool VideoDecoder::nextFrame(Picture& out, double& seconds, std::string& error) {
    State& s = *state_;
    if (s.spent) {
        error = "the video stopped decoding";
        return false;
    }
    if (!s.pending) {
        for (;;) {
            const int rc = s.decode(error);
            if (rc > 0) break;
            if (rc < 0 || !s.rewind(error)) {
                s.spent = true;
                return false;
            }
        }
    }
    s.pending = false;
    ++s.framesThisPass;
    const AVFrame& f = *s.frame;
    s.scaler = sws_getCachedContext(s.scaler, f.width, f.height, static_cast<AVPixelFormat>(f.format), s.outWidth,
                                    s.outHeight, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) {
        error = "the video's pixel format cannot be converted";
        s.spent = true;
        return false;
    }
    if (out.width() != s.outWidth || out.height() != s.outHeight) out = Picture(s.outWidth, s.outHeight);
    std::uint8_t* planes[4] = {out.data(), nullptr, nullptr, nullptr};
    int strides[4] = {s.outWidth * 4, 0, 0, 0};
    sws_scale(s.scaler, f.data, f.linesize, 0, f.height, planes, strides);
    seconds = s.seconds(f);
    av_frame_unref(s.frame);
    return true;
}

}  // namespace engine
