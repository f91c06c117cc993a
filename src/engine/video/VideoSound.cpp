#include "engine/video/VideoSound.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/video/VideoFile.h"

namespace engine {

namespace {

using videofile::avError;

constexpr int kOutChannels = 2;
constexpr int kMaxSourceChannels = 64;

struct SoundState {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwrContext* resampler = nullptr;
    int stream = -1;

    ~SoundState() {
        swr_free(&resampler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

// Opens the audio decoder and the resampler to 16-bit stereo at `rate`. False with
// `error`, or false without one when the file has no audio stream.
bool openTrack(SoundState& s, int rate, std::string& error) {
    const AVCodec* codec = nullptr;
    s.stream = av_find_best_stream(s.format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (s.stream == AVERROR_STREAM_NOT_FOUND) return false;
    if (s.stream < 0 || !codec) {
        error = "the video's sound has no decoder in this build";
        return false;
    }
    for (unsigned i = 0; i < s.format->nb_streams; ++i)
        if (static_cast<int>(i) != s.stream) s.format->streams[i]->discard = AVDISCARD_ALL;
    s.codec = avcodec_alloc_context3(codec);
    s.packet = av_packet_alloc();
    s.frame = av_frame_alloc();
    if (!s.codec || !s.packet || !s.frame) {
        error = "out of memory";
        return false;
    }
    int rc = avcodec_parameters_to_context(s.codec, s.format->streams[s.stream]->codecpar);
    if (rc >= 0) rc = avcodec_open2(s.codec, codec, nullptr);
    if (rc < 0) {
        error = "the video's sound cannot be opened: " + avError(rc);
        return false;
    }
    const int channels = s.codec->ch_layout.nb_channels;
    if (channels < 1 || channels > kMaxSourceChannels || s.codec->sample_rate < AudioClip::kMinSampleRate ||
        s.codec->sample_rate > AudioClip::kMaxSampleRate) {
        error = "the video's sound has " + std::to_string(channels) + " channels at " +
                std::to_string(s.codec->sample_rate) + " Hz, outside what plays";
        return false;
    }
    AVChannelLayout in{};
    if (s.codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&in, channels);
    else
        av_channel_layout_copy(&in, &s.codec->ch_layout);
    AVChannelLayout out{};
    av_channel_layout_default(&out, kOutChannels);
    rc = swr_alloc_set_opts2(&s.resampler, &out, AV_SAMPLE_FMT_S16, rate, &in, s.codec->sample_fmt,
                             s.codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (rc >= 0) rc = swr_init(s.resampler);
    if (rc < 0) {
        error = "the video's sound cannot be converted: " + avError(rc);
        return false;
    }
    return true;
}

// Appends what the resampler gives for `frame` (null: what it still holds), up to
// `maxFrames` frames in all.
void convert(SoundState& s, const AVFrame* frame, std::vector<std::int16_t>& samples, std::size_t maxFrames) {
    const std::size_t have = samples.size() / kOutChannels;
    if (have >= maxFrames) return;
    const int room = swr_get_out_samples(s.resampler, frame ? frame->nb_samples : 0);
    if (room <= 0) return;
    samples.resize((have + static_cast<std::size_t>(room)) * kOutChannels);
    std::uint8_t* to = reinterpret_cast<std::uint8_t*>(samples.data() + have * kOutChannels);
    const int got = swr_convert(s.resampler, &to, room, frame ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr,
                                frame ? frame->nb_samples : 0);
    const std::size_t kept = have + static_cast<std::size_t>(std::max(got, 0));
    samples.resize(std::min(kept, maxFrames) * kOutChannels);
}

}  // namespace

AudioClipLoad decodeVideoSound(const std::filesystem::path& file, const VideoLimits& limits, double maxSeconds,
                               int sampleRate) {
    AudioClipLoad load;
    SoundState s;
    s.format = videofile::openContainer(file, limits.maxFileBytes, load.error);
    if (!s.format || !openTrack(s, sampleRate, load.error)) return load;

    const auto maxFrames = static_cast<std::size_t>(std::max(0.0, maxSeconds) * sampleRate);
    std::vector<std::int16_t> samples;
    bool draining = false;
    while (samples.size() / kOutChannels < maxFrames) {
        const int got = avcodec_receive_frame(s.codec, s.frame);
        if (got == 0) {
            convert(s, s.frame, samples, maxFrames);
            av_frame_unref(s.frame);
            continue;
        }
        if (got == AVERROR_EOF) break;
        if (got != AVERROR(EAGAIN) || draining) {
            load.error = "the video's sound does not decode: " + avError(got);
            return load;
        }
        const int read = av_read_frame(s.format, s.packet);
        if (read == AVERROR_EOF) {
            draining = true;
            avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        if (read < 0) {
            load.error = "the video file cannot be read: " + avError(read);
            return load;
        }
        int sent = 0;
        if (s.packet->stream_index == s.stream) sent = avcodec_send_packet(s.codec, s.packet);
        av_packet_unref(s.packet);
        // A damaged packet is skipped, as players skip it.
        if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
            load.error = "the video's sound does not decode: " + avError(sent);
            return load;
        }
    }
    convert(s, nullptr, samples, maxFrames);
    if (samples.empty()) {
        load.error = "the video's sound has no frames that decode";
        return load;
    }
    load.clip = std::make_shared<const AudioClip>(file.stem().string(), sampleRate, kOutChannels, std::move(samples));
    return load;
}

}  // namespace engine
