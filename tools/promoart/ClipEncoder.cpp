#include "ClipEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <memory>

namespace {

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

struct Encoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    AVStream* stream = nullptr;
    bool opened = false;

    ~Encoder() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format && opened) avio_closep(&format->pb);
        avformat_free_context(format);
    }

    int drain(bool flush) {
        int rc = avcodec_send_frame(codec, flush ? nullptr : frame);
        if (rc < 0) return rc;
        for (;;) {
            rc = avcodec_receive_packet(codec, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return 0;
            if (rc < 0) return rc;
            if (packet->duration <= 0) packet->duration = 1;  // one frame; the last one would be cut
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            rc = av_interleaved_write_frame(format, packet);
            if (rc < 0) return rc;
        }
    }
};

// Limited-range YUV of an RGB colour.
void yuv(int r, int g, int b, int& y, int& u, int& v) {
    y = (66 * r + 129 * g + 25 * b + 128) / 256 + 16;
    u = (-38 * r - 74 * g + 112 * b + 128) / 256 + 128;
    v = (112 * r - 94 * g - 18 * b + 128) / 256 + 128;
}

void paint(AVFrame& f, const ClipSpec& spec, int index) {
    static const int kBands[6][3] = {{230, 60, 50}, {250, 170, 40}, {80, 190, 70},
                                     {40, 150, 220}, {60, 70, 200}, {200, 80, 190}};
    const int sweep = spec.frames > 0 ? index * spec.width / spec.frames : 0;
    for (int row = 0; row < spec.height; ++row) {
        for (int col = 0; col < spec.width; ++col) {
            const int* c = kBands[col * 6 / spec.width];
            int r = c[0], g = c[1], b = c[2];
            if (col >= sweep && col < sweep + spec.width / 10 + 1) r = g = b = 245;
            // The frame number as eight blocks along the bottom, white for a one bit.
            if (row >= spec.height * 7 / 8) {
                const int bit = col * 8 / spec.width;
                const bool on = (index >> (7 - bit)) & 1;
                r = g = b = on ? 240 : 16;
            }
            int y = 0, u = 0, v = 0;
            yuv(r, g, b, y, u, v);
            f.data[0][row * f.linesize[0] + col] = static_cast<std::uint8_t>(y);
            if (row % 2 == 0 && col % 2 == 0) {
                f.data[1][(row / 2) * f.linesize[1] + col / 2] = static_cast<std::uint8_t>(u);
                f.data[2][(row / 2) * f.linesize[2] + col / 2] = static_cast<std::uint8_t>(v);
            }
        }
    }
}

}  // namespace

bool encodeClip(const std::filesystem::path& file, const ClipSpec& spec, std::string& error) {
    if (spec.width < 16 || spec.height < 16 || spec.width % 2 || spec.height % 2 || spec.fps < 1 || spec.frames < 1) {
        error = "the clip needs an even size of at least 16x16, a frame rate and frames";
        return false;
    }
    Encoder e;
    const std::string path = file.string();
    int rc = avformat_alloc_output_context2(&e.format, nullptr, "mp4", path.c_str());
    if (rc < 0 || !e.format) {
        error = "no MP4 writer: " + avError(rc);
        return false;
    }
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) {
        error = "no MPEG-4 encoder in this FFmpeg";
        return false;
    }
    e.stream = avformat_new_stream(e.format, nullptr);
    e.codec = avcodec_alloc_context3(codec);
    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    if (!e.stream || !e.codec || !e.frame || !e.packet) {
        error = "out of memory";
        return false;
    }
    e.codec->width = spec.width;
    e.codec->height = spec.height;
    e.codec->time_base = AVRational{1, spec.fps};
    e.codec->framerate = AVRational{spec.fps, 1};
    e.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    e.codec->gop_size = spec.fps;
    e.codec->bit_rate = 200000;
    e.codec->thread_count = 1;  // the same bytes on every machine
    e.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((rc = avcodec_open2(e.codec, codec, nullptr)) < 0 ||
        (rc = avcodec_parameters_from_context(e.stream->codecpar, e.codec)) < 0) {
        error = "the encoder does not open: " + avError(rc);
        return false;
    }
    e.stream->time_base = e.codec->time_base;
    e.format->flags |= AVFMT_FLAG_BITEXACT;
    if ((rc = avio_open(&e.format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) {
        error = "cannot write " + path + ": " + avError(rc);
        return false;
    }
    e.opened = true;
    if ((rc = avformat_write_header(e.format, nullptr)) < 0) {
        error = "cannot write the header: " + avError(rc);
        return false;
    }
    e.frame->format = e.codec->pix_fmt;
    e.frame->width = spec.width;
    e.frame->height = spec.height;
    if ((rc = av_frame_get_buffer(e.frame, 0)) < 0) {
        error = "out of memory";
        return false;
    }
    for (int i = 0; i < spec.frames; ++i) {
        if ((rc = av_frame_make_writable(e.frame)) < 0) break;
        paint(*e.frame, spec, i);
        e.frame->pts = i;
        if ((rc = e.drain(false)) < 0) break;
    }
    if (rc >= 0) rc = e.drain(true);
    if (rc >= 0) rc = av_write_trailer(e.format);
    if (rc < 0) {
        error = "encoding failed: " + avError(rc);
        return false;
    }
    return true;
}
