/*
 * Turns play, stop and volume requests into voices on the runtime's current audio device and keeps
 * the ids that come back. An id means something only to the device that issued it, so voicesOn_
 * records that device. Starting a sound, changing the volume or asking what plays goes through
 * forgetFinished() first, which drops ids that have ended or belong to another device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

AudioDevice* AudioSource::device() const { return runtime().audio(); }

void AudioSource::forgetFinished() const {
    AudioDevice* d = device();
    if (d != voicesOn_) {
        // The device went away or was replaced: what it played is gone with it.
        main_ = 0;
        oneShots_.clear();
        voicesOn_ = d;
    }
    if (!d) return;
    if (main_ != 0 && !d->isPlaying(main_)) main_ = 0;
    std::erase_if(oneShots_, [&](const OneShot& s) { return !d->isPlaying(s.voice); });
}

void AudioSource::setVolume(float volume) {
    VoiceSettings s;
    s.volume = volume;
    volume_ = s.clamped().volume;
    AudioDevice* d = device();
    if (!d) return;
    forgetFinished();
    if (main_ != 0) d->setVolume(main_, volume_);
    // Each shot keeps its own scale, so a source at volume 0.5 drives a shot scaled by 0.5 at
    // 0.25.
    for (const auto& shot : oneShots_) d->setVolume(shot.voice, volume_ * shot.scale);
}

void AudioSource::play() {
    AudioDevice* d = device();
    if (!d || !clip_ || !isActiveAndEnabled()) return;
    forgetFinished();
    if (main_ != 0) d->stop(main_);
    VoiceSettings s;
    s.loop = loop_;
    s.volume = volume_;
    s.pitch = pitch_;
    main_ = d->play(clip_, s);
}

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale) {
    AudioDevice* d = device();
    if (!d || !clip || !isActiveAndEnabled()) return;
    forgetFinished();
    float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    VoiceSettings s;
    s.volume = volume_ * scale;
    s.pitch = pitch_;
    s.oneShot = true;
    if (VoiceId v = d->play(clip, s)) oneShots_.push_back(OneShot{v, scale});
}

void AudioSource::stop() {
    AudioDevice* d = device();
    // Ids from a replaced device could name unrelated voices on the new one, so they are dropped
    // without a stop.
    if (d && d == voicesOn_) {
        if (main_ != 0) d->stop(main_);
        for (const auto& shot : oneShots_) d->stop(shot.voice);
    }
    main_ = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    forgetFinished();
    return main_ != 0 || !oneShots_.empty();
}

}  // namespace engine
