#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

// A sound emitter on a scene object: one clip with loop, volume and pitch for play(),
// plus any number of overlapping one-shots. It plays through the runtime's audio
// device; with none attached it stays silent. Disabling or destroying the source
// silences everything it started.
class AudioSource final : public Component {
public:
    const AudioClipPtr& clip() const { return clip_; }
    // Takes effect at the next play().
    void setClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // 0 to 1; changes what this source is playing at once.
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    // Takes effect at the next play(); see VoiceSettings for the range.
    void setPitch(float pitch) { pitch_ = pitch; }

    // Starts the clip from its beginning, replacing what play() started before.
    // One-shots keep sounding. Does nothing without a clip or while disabled.
    void play();
    // Plays `clip` once at volume() times `volumeScale`, on top of everything else.
    void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // Stops the clip and the one-shots.
    void stop();
    // True while the clip or any one-shot of this source still sounds.
    bool isPlaying() const;

    void onDisable() override { stop(); }
    void onDestroy() override { stop(); }

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };

    AudioDevice* device() const;
    void forgetFinished() const;

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    mutable AudioDevice* voicesOn_ = nullptr;  // the device the voice ids below belong to
    mutable VoiceId main_ = 0;
    mutable std::vector<OneShot> oneShots_;
};

}  // namespace engine
