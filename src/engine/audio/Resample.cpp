#include "engine/audio/Resample.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<std::int16_t> resampleClip(const AudioClip& clip, float pitch, int outputRate, int outputChannels) {
    std::vector<std::int16_t> out;
    const std::size_t inFrames = clip.frames();
    if (inFrames == 0 || outputRate <= 0 || outputChannels <= 0 || !(pitch > 0.0f)) return out;

    // Input frames advanced per output frame.
    const double step = static_cast<double>(clip.sampleRate()) * pitch / outputRate;
    const auto outFrames = static_cast<std::size_t>(std::ceil(static_cast<double>(inFrames) / step));
    const int inChannels = clip.channels();
    const auto& in = clip.samples();
    auto sample = [&](std::size_t frame, int channel) -> double {
        frame = std::min(frame, inFrames - 1);
        if (inChannels == 1) return in[frame];
        if (outputChannels == 1) return (static_cast<double>(in[frame * 2]) + in[frame * 2 + 1]) / 2.0;
        return in[frame * 2 + static_cast<std::size_t>(std::min(channel, 1))];
    };

    out.resize(outFrames * static_cast<std::size_t>(outputChannels));
    for (std::size_t f = 0; f < outFrames; ++f) {
        double position = static_cast<double>(f) * step;
        auto base = static_cast<std::size_t>(position);
        double t = position - static_cast<double>(base);
        for (int c = 0; c < outputChannels; ++c) {
            double v = sample(base, c) * (1.0 - t) + sample(base + 1, c) * t;
            out[f * static_cast<std::size_t>(outputChannels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
        }
    }
    return out;
}

}  // namespace engine
