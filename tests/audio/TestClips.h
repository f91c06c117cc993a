#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

// A mono 44.1 kHz tone of the given length, for device and source tests.
inline engine::AudioClipPtr toneClip(const std::string& name, double seconds, double hz = 440.0) {
    const int rate = 44100;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(2.0 * 3.14159265358979 * hz * i / rate));
    return std::make_shared<engine::AudioClip>(name, rate, 1, std::move(samples));
}
