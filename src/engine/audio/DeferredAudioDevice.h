#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"

namespace engine {

// A sound output that opens on a worker thread, so that opening it (on some machines
// a good part of a second: drivers probed in turn, a sound server spawned) never holds
// up the window or its first picture. Opening starts at the first update(), the end of
// the first frame.
//
// Until the output is open, a silent stand-in keeps exact account of every sound, so
// the game sees the same voices, lengths and ends as it would. When the output opens
// (at an update() on the main thread), what still loops (music, running sounds) starts
// on it with its volume and pitch, the listener volume and the pause carry over, and
// one-shots and single plays started before are dropped: they would come in late.
// When no output opens, the stand-in stays, with one warning.
//
// Voice ids stay valid across the hand-over. Main thread only, apart from the opener.
class DeferredAudioDevice final : public AudioDevice {
public:
    // Runs on the worker: the output, or null with `error` saying why there is none.
    using Opener = std::function<std::unique_ptr<AudioDevice>(std::string& error)>;

    explicit DeferredAudioDevice(Opener opener);
    // Waits for an opening under way.
    ~DeferredAudioDevice() override;
    DeferredAudioDevice(const DeferredAudioDevice&) = delete;
    DeferredAudioDevice& operator=(const DeferredAudioDevice&) = delete;

    // "silent" until the output has taken over, then the output's name.
    std::string_view backendName() const override { return current().backendName(); }
    VoiceId play(const AudioClipPtr& clip, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override;
    void stopAll() override;
    bool isPlaying(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    void setListenerVolume(float volume) override;
    float listenerVolume() const override { return current().listenerVolume(); }
    void pauseAll(bool paused) override;
    // Starts the opening on the first call; hands over once the output is open.
    void update(float realSeconds) override;
    // Waits for an opening under way (nothing is handed over): at quit, before the
    // window and the rest of SDL close.
    void settle() override;

    // The output has taken over from the stand-in.
    bool opened() const { return output_ != nullptr; }
    // Opening has ended, with or without an output.
    bool openingDone() const { return started_ && !opening_.valid(); }

private:
    AudioDevice& current() { return output_ ? *output_ : static_cast<AudioDevice&>(standIn_); }
    const AudioDevice& current() const { return output_ ? *output_ : static_cast<const AudioDevice&>(standIn_); }
    // The current device's id for `voice`, or 0.
    VoiceId inner(VoiceId voice) const;
    void handOver(std::unique_ptr<AudioDevice> output);

    struct Opened {
        std::unique_ptr<AudioDevice> device;
        std::string error;
    };

    Opener opener_;
    bool started_ = false;
    std::future<Opened> opening_;
    SilentAudioDevice standIn_;
    std::unique_ptr<AudioDevice> output_;
    bool paused_ = false;
    VoiceId lastId_ = 0;
    std::unordered_map<VoiceId, VoiceId> voices_;  // ours to the current device's
};

}  // namespace engine
