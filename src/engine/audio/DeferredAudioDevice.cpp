#include "engine/audio/DeferredAudioDevice.h"

#include <spdlog/spdlog.h>

#include <chrono>

namespace engine {

DeferredAudioDevice::DeferredAudioDevice(Opener opener) : opener_(std::move(opener)) {}

DeferredAudioDevice::~DeferredAudioDevice() {
    settle();
    // The output goes first: its voices refer to nothing of ours.
    voices_.clear();
    output_.reset();
}

VoiceId DeferredAudioDevice::inner(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second;
}

VoiceId DeferredAudioDevice::play(const AudioClipPtr& clip, const VoiceSettings& settings) {
    const VoiceId v = current().play(clip, settings);
    if (v == 0) return 0;
    // Our ids count up separately from the device's, so an id given out before the swap can't
    // collide with one the new output issues.
    voices_[++lastId_] = v;
    return lastId_;
}

void DeferredAudioDevice::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    current().stop(it->second);
    voices_.erase(it);
}

void DeferredAudioDevice::stopAll() {
    current().stopAll();
    voices_.clear();
}

bool DeferredAudioDevice::isPlaying(VoiceId voice) const {
    const VoiceId v = inner(voice);
    return v != 0 && current().isPlaying(v);
}

void DeferredAudioDevice::setVolume(VoiceId voice, float volume) {
    if (const VoiceId v = inner(voice)) current().setVolume(v, volume);
}

void DeferredAudioDevice::setListenerVolume(float volume) { current().setListenerVolume(volume); }

void DeferredAudioDevice::pauseAll(bool paused) {
    paused_ = paused;
    current().pauseAll(paused);
}

void DeferredAudioDevice::update(float realSeconds) {
    if (!started_) {
        started_ = true;
        // The worker gets its own copy of the opener and touches no member; its result comes back
        // only through the future.
        opening_ = std::async(std::launch::async, [open = opener_] {
            Opened result;
            result.device = open(result.error);
            return result;
        });
    }
    // A zero wait only polls, so a slow opening never stalls the frame. get() leaves the future
    // invalid, so this branch runs once and openingDone() turns true.
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        Opened result = opening_.get();
        if (result.device) {
            spdlog::debug("sound: the {} output took over", result.device->backendName());
            handOver(std::move(result.device));
        }
        else
            spdlog::warn("No sound: {}. The game keeps running silently (set SDL_AUDIODRIVER to pick another output).",
                         result.error);
    }
    current().update(realSeconds);
    // Forget the voices that ended, so the table holds only what sounds.
    std::erase_if(voices_, [this](const auto& entry) { return !current().isPlaying(entry.second); });
}

void DeferredAudioDevice::settle() {
    if (opening_.valid()) opening_.wait();
}

void DeferredAudioDevice::handOver(std::unique_ptr<AudioDevice> output) {
    output->setListenerVolume(standIn_.listenerVolume());
    // The pause is set before any loop starts, so that a paused game's music starts under the
    // pause.
    output->pauseAll(paused_);
    std::unordered_map<VoiceId, VoiceId> moved;
    for (const auto& [ours, standInId] : voices_) {
        const SilentAudioDevice::Voice* voice = standIn_.voice(standInId);
        if (!voice || !voice->settings.loop) continue;
        if (const VoiceId v = output->play(voice->clip, voice->settings)) moved.emplace(ours, v);
    }
    standIn_.stopAll();
    voices_ = std::move(moved);
    output_ = std::move(output);
}

}  // namespace engine
