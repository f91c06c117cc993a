/*
 * Encodes generated test pictures, and a sine tone when asked for, into one MP4 file. encodeClip
 * adds the streams to a shared Encoder before the header is written, since the header describes
 * them. Each picture is then filled by paint, stamped with its number and handed to drain, which
 * encodes it and writes the finished packets. The tone follows after the last picture, and the
 * trailer comes once both encoders are flushed. FFmpeg's negative codes end the work at the first
 * failure, and the destructors release whatever was set up by then.
 */
#include "ClipEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <cmath>
#include <memory>

namespace {

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// One stream being encoded.
struct Track {
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVStream* stream = nullptr;

    // The stream is not freed here, because it belongs to the format context that created it.
    ~Track() {
        av_frame_free(&frame);
        avcodec_free_context(&codec);
    }
};

struct Encoder {
    AVFormatContext* format = nullptr;
    AVPacket* packet = nullptr;
    Track video, audio;
    bool opened = false;

    ~Encoder() {
        av_packet_free(&packet);
        if (format && opened) avio_closep(&format->pb);
        avformat_free_context(format);
    }

    // Sends one frame, or null to flush, then writes packets until the encoder wants more input
    // (EAGAIN) or has ended (EOF). Both count as success, so a frame that yields no packet yet is
    // fine. After a flush the track takes no more frames.
    int drain(Track& t, bool flush) {
        int rc = avcodec_send_frame(t.codec, flush ? nullptr : t.frame);
        if (rc < 0) return rc;
        for (;;) {
            rc = avcodec_receive_packet(t.codec, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return 0;
            if (rc < 0) return rc;
            if (packet->duration <= 0) packet->duration = 1;  // one frame; the last one would be cut
            // The muxer may pick its own stream time base when the header is written. With 1/15 in
            // the codec and 1/15360 in the stream, time 1 becomes 1024.
            av_packet_rescale_ts(packet, t.codec->time_base, t.stream->time_base);
            packet->stream_index = t.stream->index;
            // This call takes over the packet's data and leaves the packet blank, so one packet
            // serves the whole run. It may hold packets back to order the two streams by time.
            rc = av_interleaved_write_frame(format, packet);
            if (rc < 0) return rc;
        }
    }
};

constexpr int kToneRate = 44100;

// The tone's stream: AAC, stereo, 44.1 kHz.
bool openTone(Encoder& e, std::string& error) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec) {
        error = "no AAC encoder in this FFmpeg";
        return false;
    }
    Track& t = e.audio;
    t.stream = avformat_new_stream(e.format, nullptr);
    t.codec = avcodec_alloc_context3(codec);
    t.frame = av_frame_alloc();
    if (!t.stream || !t.codec || !t.frame) {
        error = "out of memory";
        return false;
    }
    t.codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    t.codec->sample_rate = kToneRate;
    av_channel_layout_default(&t.codec->ch_layout, 2);
    t.codec->bit_rate = 96000;
    t.codec->time_base = AVRational{1, kToneRate};
    t.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    // Must be set before the encoder opens, so that its set-up data goes into the codec parameters
    // for the file header instead of into the packets.
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER) t.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int rc = avcodec_open2(t.codec, codec, nullptr);
    if (rc >= 0) rc = avcodec_parameters_from_context(t.stream->codecpar, t.codec);
    if (rc < 0) {
        error = "the sound encoder does not open: " + avError(rc);
        return false;
    }
    t.stream->time_base = t.codec->time_base;
    t.frame->format = t.codec->sample_fmt;
    // The encoder fixes its frame size when it opens, so the frame can't be sized earlier.
    t.frame->nb_samples = t.codec->frame_size;
    t.frame->sample_rate = kToneRate;
    av_channel_layout_copy(&t.frame->ch_layout, &t.codec->ch_layout);
    if (av_frame_get_buffer(t.frame, 0) < 0) {
        error = "out of memory";
        return false;
    }
    return true;
}

// `seconds` of the tone, frame by frame.
int writeTone(Encoder& e, int hz, double seconds) {
    Track& t = e.audio;
    // Whole frames are written, so the tone can run slightly past the pictures: 2 seconds are
    // 88200 samples, which take 87 frames of 1024, or 89088 samples.
    const auto total = static_cast<std::int64_t>(seconds * kToneRate);
    int rc = 0;
    for (std::int64_t at = 0; at < total && rc >= 0; at += t.frame->nb_samples) {
        // The encoder may still hold a reference to the last frame's buffer. This gives the frame
        // its own copy in that case, before new samples overwrite it.
        if ((rc = av_frame_make_writable(t.frame)) < 0) break;
        for (int i = 0; i < t.frame->nb_samples; ++i) {
            // Time comes from the absolute sample number, so the sine runs on without a jump
            // between frames.
            const double time = static_cast<double>(at + i) / kToneRate;
            const float value = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * hz * time));
            for (int channel = 0; channel < 2; ++channel) reinterpret_cast<float*>(t.frame->data[channel])[i] = value;
        }
        t.frame->pts = at;
        rc = e.drain(t, false);
    }
    return rc >= 0 ? e.drain(t, true) : rc;
}

// Limited-range YUV of an RGB colour.
void yuv(int r, int g, int b, int& y, int& u, int& v) {
    // The weights are scaled by 256 and the 128 rounds. For the bar's grey of 245, y is (220 * 245
    // + 128) / 256 + 16 = 227, and u and v stay at the neutral 128.
    y = (66 * r + 129 * g + 25 * b + 128) / 256 + 16;
    u = (-38 * r - 74 * g + 112 * b + 128) / 256 + 128;
    v = (112 * r - 94 * g - 18 * b + 128) / 256 + 128;
}

void paint(AVFrame& f, const ClipSpec& spec, int index) {
    static const int kBands[6][3] = {{230, 60, 50}, {250, 170, 40}, {80, 190, 70},
                                     {40, 150, 220}, {60, 70, 200}, {200, 80, 190}};
    // Left edge of the bar: frame 15 of 30 at width 160 gives 80, and the bar covers columns 80 to
    // 96.
    const int sweep = spec.frames > 0 ? index * spec.width / spec.frames : 0;
    for (int row = 0; row < spec.height; ++row) {
        for (int col = 0; col < spec.width; ++col) {
            const int* c = kBands[col * 6 / spec.width];
            int r = c[0], g = c[1], b = c[2];
            if (col >= sweep && col < sweep + spec.width / 10 + 1) r = g = b = 245;
            // The frame number as eight blocks along the bottom, white for a one bit.
            if (row >= spec.height * 7 / 8) {
                // The leftmost block is the highest bit. Frame 5 lights blocks 5 and 7, counted
                // from 0, and frame 256 looks like frame 0 again.
                const int bit = col * 8 / spec.width;
                const bool on = (index >> (7 - bit)) & 1;
                r = g = b = on ? 240 : 16;
            }
            int y = 0, u = 0, v = 0;
            yuv(r, g, b, y, u, v);
            f.data[0][row * f.linesize[0] + col] = static_cast<std::uint8_t>(y);
            // Colour is stored at half size both ways, taken from the top left pixel of each 2x2
            // square. Rows are stepped by linesize, which can be wider than the picture.
            if (row % 2 == 0 && col % 2 == 0) {
                f.data[1][(row / 2) * f.linesize[1] + col / 2] = static_cast<std::uint8_t>(u);
                f.data[2][(row / 2) * f.linesize[2] + col / 2] = static_cast<std::uint8_t>(v);
            }
        }
    }
}

}  // namespace

bool encodeClip(const std::filesystem::path& file, const ClipSpec& spec, std::string& error) {
    // Even sides let the half-size colour planes cover the picture exactly, and a positive rate is
    // needed for the time base and the tone's length.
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
    Track& v = e.video;
    v.stream = avformat_new_stream(e.format, nullptr);
    v.codec = avcodec_alloc_context3(codec);
    v.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    if (!v.stream || !v.codec || !v.frame || !e.packet) {
        error = "out of memory";
        return false;
    }
    v.codec->width = spec.width;
    v.codec->height = spec.height;
    v.codec->time_base = AVRational{1, spec.fps};
    v.codec->framerate = AVRational{spec.fps, 1};
    v.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // A key frame at least once a second.
    v.codec->gop_size = spec.fps;
    v.codec->bit_rate = 200000;
    v.codec->thread_count = 1;  // the same bytes on every machine
    v.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER) v.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((rc = avcodec_open2(v.codec, codec, nullptr)) < 0 ||
        (rc = avcodec_parameters_from_context(v.stream->codecpar, v.codec)) < 0) {
        error = "the encoder does not open: " + avError(rc);
        return false;
    }
    v.stream->time_base = v.codec->time_base;
    // The tone's stream has to exist before the header is written below.
    if (spec.toneHz > 0 && !openTone(e, error)) return false;
    e.format->flags |= AVFMT_FLAG_BITEXACT;
    if ((rc = avio_open(&e.format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) {
        error = "cannot write " + path + ": " + avError(rc);
        return false;
    }
    // Set only after the open succeeded, because the destructor closes the file on this flag.
    e.opened = true;
    if ((rc = avformat_write_header(e.format, nullptr)) < 0) {
        error = "cannot write the header: " + avError(rc);
        return false;
    }
    v.frame->format = v.codec->pix_fmt;
    v.frame->width = spec.width;
    v.frame->height = spec.height;
    if ((rc = av_frame_get_buffer(v.frame, 0)) < 0) {
        error = "out of memory";
        return false;
    }
    for (int i = 0; i < spec.frames; ++i) {
        if ((rc = av_frame_make_writable(v.frame)) < 0) break;
        paint(*v.frame, spec, i);
        // Counted in units of 1/fps, so the picture number is its time.
        v.frame->pts = i;
        if ((rc = e.drain(v, false)) < 0) break;
    }
    if (rc >= 0) rc = e.drain(v, true);
    // The length follows from the pictures: 30 frames at 15 fps make 2 seconds. A failure in any
    // step skips the later ones and keeps its code for the message.
    if (rc >= 0 && spec.toneHz > 0) rc = writeTone(e, spec.toneHz, static_cast<double>(spec.frames) / spec.fps);
    if (rc >= 0) rc = av_write_trailer(e.format);
    if (rc < 0) {
        error = "encoding failed: " + avError(rc);
        return false;
    }
    return true;
}
