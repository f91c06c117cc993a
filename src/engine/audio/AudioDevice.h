#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// A sound started on the device; 0 means none. Ids are never reused.
using VoiceId = std::uint64_t;

// How a voice plays. Volumes run from 0 to 1; pitch 1 is the clip as recorded, 0.5
// an octave lower and half as fast.
struct VoiceSettings {
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 4.0f;

    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    // A fire-and-forget sound: the first to give up its channel when channels run out.
    bool oneShot = false;

    // Out-of-range values brought to the nearest one the device plays.
    VoiceSettings clamped() const {
        VoiceSettings s = *this;
        s.volume = std::clamp(volume, 0.0f, 1.0f);
        s.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
        if (!(s.volume == s.volume)) s.volume = 0.0f;  // NaN
        if (!(s.pitch == s.pitch)) s.pitch = 1.0f;
        if (s.loop) s.oneShot = false;
        return s;
    }
};

// The sound output. Two implementations: the SDL2_mixer device and a silent one
// that only keeps account of what would be playing. Main thread only.
class AudioDevice {
public:
    // Channels mixed at once at most; further sounds take over the oldest one-shot.
    static constexpr int kInitialChannels = 16;
    static constexpr int kMaxChannels = 64;

    virtual ~AudioDevice() = default;

    virtual std::string_view backendName() const = 0;

    // Starts a clip. Returns 0 when nothing was started: no clip, an empty clip, or
    // every channel busy with a looping sound.
    virtual VoiceId play(const AudioClipPtr& clip, const VoiceSettings& settings) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void stopAll() = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;

    // The one listener volume over everything, 0 (mute) to 1.
    virtual void setListenerVolume(float volume) = 0;
    virtual float listenerVolume() const = 0;

    // App pause: everything holds its place and resumes with `false`.
    virtual void pauseAll(bool paused) = 0;
    // Once a frame with the real seconds since the last: finished sounds free their channels.
    virtual void update(float realSeconds) = 0;
    // At quit: waits for work the device does in the background (opening its output),
    // so none is left running when the window and the rest of SDL close.
    virtual void settle() {}
};

}  // namespace engine
