#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceTable.h"

namespace engine {

// Plays nothing but keeps exact account of what would be heard: which clips sound,
// looping or not, at what volume and pitch, and for how long. Used in headless runs,
// when no sound device opens, and by tests of game logic. A clip that does not loop
// ends after its length divided by its pitch, counted in the real time given to update().
class SilentAudioDevice final : public AudioDevice {
public:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        VoiceSettings settings;
        double remaining = 0.0;  // seconds left; unused while looping
        int channel = -1;
    };
    struct Started {
        std::string clip;
        VoiceSettings settings;
    };

    explicit SilentAudioDevice(int initialChannels = kInitialChannels, int maxChannels = kMaxChannels);

    std::string_view backendName() const override { return "silent"; }
    VoiceId play(const AudioClipPtr& clip, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override;
    void stopAll() override;
    bool isPlaying(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    void setListenerVolume(float volume) override;
    float listenerVolume() const override { return listenerVolume_; }
    void pauseAll(bool paused) override { paused_ = paused; }
    void update(float realSeconds) override;

    // What is sounding now, oldest first.
    std::vector<Voice> voices() const;
    // The voice, or null when it is not playing.
    const Voice* voice(VoiceId id) const;
    bool isClipPlaying(std::string_view clipName) const;
    // The sounds started since construction or the last clearStarted(), in order: at
    // most the last kStartedKept (a silent run of hours must not grow with its sounds).
    static constexpr std::size_t kStartedKept = 1024;
    const std::deque<Started>& started() const { return started_; }
    void clearStarted() { started_.clear(); }
    bool paused() const { return paused_; }
    int channelCount() const { return table_.channelCount(); }

private:
    VoiceTable table_;
    std::vector<Voice> channels_;  // indexed like the table; id 0 when free
    std::deque<Started> started_;  // the oldest leaves from the front in constant time
    float listenerVolume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
