#include "engine/audio/Resample.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<std::int16_t> resampleClip(const AudioClip& clip, float pitch, int outputRate, int outputChannels) {
    std::vector<std::int16_t> out;
    // The samples as read: a file-backed clip whose file went bad reads as none.
    const auto& in = clip.samples();
    const std::size_t inFrames = in.size() / static_cast<std::size_t>(clip.channels());
    if (inFrames == 0 || outputRate <= 0 || outputChannels <= 0 || !(pitch > 0.0f)) return out;

    // Input frames advanced per output frame.
    const double step = static_cast<double>(clip.sampleRate()) * pitch / outputRate;
    const auto outFrames = static_cast<std::size_t>(std::ceil(static_cast<double>(inFrames) / step));
    const int inChannels = clip.channels();
    auto sample = [&](std::size_t frame, int channel) -> float {
        if (inChannels == 1) return in[frame];
        if (outputChannels == 1) return (static_cast<float>(in[frame * 2]) + in[frame * 2 + 1]) * 0.5f;
        return in[frame * 2 + static_cast<std::size_t>(std::min(channel, 1))];
    };

    out.resize(outFrames * static_cast<std::size_t>(outputChannels));
    if (step == 1.0 && (inChannels == 1 || outputChannels == 2)) {
        // Same rate, normal pitch: only the channel layout changes (the common case).
        for (std::size_t f = 0; f < outFrames; ++f)
            for (int c = 0; c < outputChannels; ++c)
                out[f * static_cast<std::size_t>(outputChannels) + static_cast<std::size_t>(c)] =
                    in[f * static_cast<std::size_t>(inChannels) +
                       static_cast<std::size_t>(std::min(c, inChannels - 1))];
        return out;
    }
    const std::size_t last = inFrames - 1;
    const auto outCh = static_cast<std::size_t>(outputChannels);
    for (std::size_t f = 0; f < outFrames; ++f) {
        double position = static_cast<double>(f) * step;
        auto base = std::min(static_cast<std::size_t>(position), last);
        std::size_t next = std::min(base + 1, last);
        auto t = static_cast<float>(position - static_cast<double>(base));
        for (std::size_t c = 0; c < outCh; ++c) {
            float a = sample(base, static_cast<int>(c));
            float v = a + (sample(next, static_cast<int>(c)) - a) * t;
            // Between two 16-bit values, so always in range: round half away from zero.
            out[f * outCh + c] = static_cast<std::int16_t>(v + (v >= 0.0f ? 0.5f : -0.5f));
        }
    }
    return out;
}

}  // namespace engine
