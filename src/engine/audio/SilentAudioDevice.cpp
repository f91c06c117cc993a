/*
 * Simulates playback by bookkeeping alone: table_ hands out voices and channels, and channels_
 * holds the matching clip, settings and time left at the same index. The two must change together,
 * so whatever releases a channel also resets its entry to an empty Voice. Time passes only in
 * update(), which ends the voices that run out.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>

namespace engine {

SilentAudioDevice::SilentAudioDevice(int initialChannels, int maxChannels)
    : table_(initialChannels, maxChannels), channels_(static_cast<std::size_t>(table_.channelCount())) {}

VoiceId SilentAudioDevice::play(const AudioClipPtr& clip, const VoiceSettings& requested) {
    if (!clip || clip->empty()) return 0;
    VoiceSettings settings = requested.clamped();
    auto claim = table_.claim(VoiceTable::kindOf(settings));
    if (claim.channel < 0) return 0;
    // The claim may have grown the table, so the vector catches up before it is indexed.
    channels_.resize(static_cast<std::size_t>(table_.channelCount()));
    // Overwrites whatever the channel held before. The time left is in real seconds: a 3 s clip at
    // pitch 2 gets 1.5.
    channels_[static_cast<std::size_t>(claim.channel)] =
        Voice{claim.voice, clip, settings, clip->length() / settings.pitch, claim.channel};
    if (started_.size() == kStartedKept) started_.pop_front();
    started_.push_back(Started{clip->name(), settings});
    return claim.voice;
}

void SilentAudioDevice::stop(VoiceId id) {
    int channel = table_.channelOf(id);
    if (channel < 0) return;
    table_.release(channel);
    channels_[static_cast<std::size_t>(channel)] = Voice{};
}

void SilentAudioDevice::stopAll() {
    table_.releaseAll();
    std::fill(channels_.begin(), channels_.end(), Voice{});
}

bool SilentAudioDevice::isPlaying(VoiceId id) const { return table_.channelOf(id) >= 0; }

void SilentAudioDevice::setVolume(VoiceId id, float volume) {
    int channel = table_.channelOf(id);
    if (channel < 0) return;
    auto& v = channels_[static_cast<std::size_t>(channel)];
    // Goes through a copy of the settings because clamped() limits them all; only the volume is
    // taken back.
    VoiceSettings s = v.settings;
    s.volume = volume;
    v.settings.volume = s.clamped().volume;
}

void SilentAudioDevice::setListenerVolume(float volume) {
    VoiceSettings s;
    s.volume = volume;
    listenerVolume_ = s.clamped().volume;
}

void SilentAudioDevice::update(float realSeconds) {
    // While paused, the time left stands still and voices still count as playing. The negated test
    // also turns away NaN, which would otherwise spoil every countdown.
    if (paused_ || !(realSeconds > 0.0f)) return;
    for (auto& v : channels_) {
        if (v.id == 0 || v.settings.loop) continue;
        v.remaining -= realSeconds;
        if (v.remaining <= 0.0) {
            table_.release(v.channel);
            v = Voice{};
        }
    }
}

std::vector<SilentAudioDevice::Voice> SilentAudioDevice::voices() const {
    std::vector<Voice> out;
    for (const auto& v : channels_)
        if (v.id != 0) out.push_back(v);
    // Channels are reused, so their order says nothing about age; the ids decide.
    std::sort(out.begin(), out.end(), [](const Voice& a, const Voice& b) { return a.id < b.id; });
    return out;
}

const SilentAudioDevice::Voice* SilentAudioDevice::voice(VoiceId id) const {
    int channel = table_.channelOf(id);
    // Points into channels_, so it holds only until a play() resizes the vector, and the entry is
    // emptied once the voice ends.
    return channel < 0 ? nullptr : &channels_[static_cast<std::size_t>(channel)];
}

bool SilentAudioDevice::isClipPlaying(std::string_view clipName) const {
    return std::any_of(channels_.begin(), channels_.end(),
                       [&](const Voice& v) { return v.id != 0 && v.clip->name() == clipName; });
}

}  // namespace engine
