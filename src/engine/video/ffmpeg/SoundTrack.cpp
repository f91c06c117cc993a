// The sound of a video file: its first audio stream resampled to 16-bit stereo.
#include "engine/video/ffmpeg/ModuleParts.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/video/ffmpeg/VideoFile.h"

namespace engine::videomodule {

namespace {

using videofile::avError;

constexpr int kOutChannels = 2;
constexpr int kMaxSourceChannels = 64;
const std::string kWhat = "the video's sound";

// Owns the decoder and the resampler, so each early return in decodeSound() frees both.
struct SoundState {
    videofile::DecodeContext decode;
    SwrContext* resampler = nullptr;

    ~SoundState() { swr_free(&resampler); }
};

// Opens the audio decoder and the resampler to 16-bit stereo at `rate`. False with
// `error`, or false without one when the file has no audio stream.
bool openTrack(SoundState& s, const std::filesystem::path& file, const VideoLimits& limits, int rate,
               std::string& error) {
    const AVCodec* codec = nullptr;
    if (!s.decode.openStream(file, limits.maxFileBytes, AVMEDIA_TYPE_AUDIO, codec, error)) return false;
    // Tested before the general case below: leaving `error` empty is how the caller tells a silent
    // file from one that cannot be decoded.
    if (s.decode.stream == AVERROR_STREAM_NOT_FOUND) return false;
    if (s.decode.stream < 0 || !codec) {
        error = "the video's sound has no decoder in this build";
        return false;
    }
    if (!s.decode.openDecoder(codec, kWhat, error)) return false;
    const AVCodecContext* c = s.decode.codec;
    const int channels = c->ch_layout.nb_channels;
    // The opened decoder's own values are checked here, before the resampler is built from them.
    if (channels < 1 || channels > kMaxSourceChannels || c->sample_rate < AudioClip::kMinSampleRate ||
        c->sample_rate > AudioClip::kMaxSampleRate) {
        error = "the video's sound has " + std::to_string(channels) + " channels at " +
                std::to_string(c->sample_rate) + " Hz, outside what plays";
        return false;
    }
    AVChannelLayout in{};
    // Some streams give a channel count without saying which speaker each channel is. The
    // resampler needs a real layout, so the usual one for that count is taken, such as stereo for
    // 2.
    if (c->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&in, channels);
    else
        av_channel_layout_copy(&in, &c->ch_layout);
    AVChannelLayout out{};
    av_channel_layout_default(&out, kOutChannels);
    int rc = swr_alloc_set_opts2(&s.resampler, &out, AV_SAMPLE_FMT_S16, rate, &in, c->sample_fmt, c->sample_rate, 0,
                                 nullptr);
    // The resampler keeps its own copies of the layouts, so both are released here whether or not
    // it was set up.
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
    // This is an upper bound that includes samples held back from earlier calls. The vector grows
    // to it and is then trimmed: with 1000 frames present, room for 1100 and 1024 delivered, it
    // goes to 4200 values and back to 4048.
    const int room = swr_get_out_samples(s.resampler, frame ? frame->nb_samples : 0);
    if (room <= 0) return;
    samples.resize((have + static_cast<std::size_t>(room)) * kOutChannels);
    std::uint8_t* to = reinterpret_cast<std::uint8_t*>(samples.data() + have * kOutChannels);
    const int got = swr_convert(s.resampler, &to, room, frame ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr,
                                frame ? frame->nb_samples : 0);
    // A failed conversion is negative and counts as 0 frames, so that piece of sound is left out
    // and decoding goes on.
    const std::size_t kept = have + static_cast<std::size_t>(std::max(got, 0));
    samples.resize(std::min(kept, maxFrames) * kOutChannels);
}

}  // namespace

bool decodeSound(const std::filesystem::path& file, const VideoLimits& limits, double maxSeconds, int rate,
                 std::vector<std::int16_t>& samples, std::string& error) {
    SoundState s;
    if (!openTrack(s, file, limits, rate, error)) return false;
    // 120 seconds at 44100 Hz give 5292000 frames, twice as many values. A negative length becomes
    // 0 and ends in the "no frames" error below.
    const auto maxFrames = static_cast<std::size_t>(std::max(0.0, maxSeconds) * rate);
    samples.clear();
    while (samples.size() / kOutChannels < maxFrames) {
        const int rc = s.decode.receive(kWhat, error);
        if (rc == 0) break;
        // Samples decoded before the error stay in the vector, so the caller must go by the return
        // value.
        if (rc < 0) return false;
        convert(s, s.decode.frame, samples, maxFrames);
        av_frame_unref(s.decode.frame);
    }
    // The resampler holds back some input between calls, so the tail of the track comes out here.
    // If the limit was reached, the call returns at once.
    convert(s, nullptr, samples, maxFrames);
    if (samples.empty()) {
        error = "the video's sound has no frames that decode";
        return false;
    }
    return true;
}

}  // namespace engine::videomodule
