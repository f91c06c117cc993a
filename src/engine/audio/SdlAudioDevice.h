#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceTable.h"

struct Mix_Chunk;

namespace engine {
struct SdlMixerLibrary;
}

namespace engine {

// The real sound output through SDL2_mixer (loaded when the first device opens, see
// SdlMixerLibrary): 44.1 kHz 16-bit stereo, one mixer channel per playing sound. Clips are converted to the output format, at the pitch asked for,
// when they first play at that pitch, and kept for the next time.
class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr int kOutputRate = 44100;
    static constexpr int kOutputChannels = 2;
    // Converted clips kept at most; the least recently played idle ones go first.
    static constexpr std::size_t kMaxConverted = 64;

    // Opens the default output device. Null, with `error` saying why, when there is none.
    static std::unique_ptr<SdlAudioDevice> open(std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::string_view backendName() const override { return "SDL2_mixer"; }
    VoiceId play(const AudioClipPtr& clip, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override;
    void stopAll() override;
    bool isPlaying(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    void setListenerVolume(float volume) override;
    float listenerVolume() const override { return listenerVolume_; }
    void pauseAll(bool paused) override;
    void update(float realSeconds) override;

    int channelCount() const { return table_.channelCount(); }
    std::size_t convertedCount() const { return converted_.size(); }

private:
    struct Converted {
        AudioClipPtr clip;  // keeps the key's clip alive
        std::vector<std::int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::pair<const AudioClip*, int>;  // clip, pitch in thousandths

    explicit SdlAudioDevice(const SdlMixerLibrary& mix);
    Mix_Chunk* chunkFor(const AudioClipPtr& clip, float pitch);
    void sweepFinished();
    void trimConverted();
    bool chunkPlaying(const Mix_Chunk* chunk) const;

    const SdlMixerLibrary& mix_;
    VoiceTable table_;
    std::map<Key, std::unique_ptr<Converted>> converted_;
    std::uint64_t useSerial_ = 0;
    float listenerVolume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
