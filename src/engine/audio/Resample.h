#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The clip as interleaved 16-bit samples at `outputRate` with `outputChannels`
// channels, played at `pitch` (2 = twice as fast and an octave up). Linear
// interpolation: plenty for game effects, and cheap enough to do when a sound first
// plays. Mono is copied to every output channel; stereo to mono is averaged.
std::vector<std::int16_t> resampleClip(const AudioClip& clip, float pitch, int outputRate, int outputChannels);

}  // namespace engine
