/*
 * Ties one audio device to the runtime's frame, pause and quit callbacks for as long as the system
 * lives.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Runtime.h"

namespace engine {

AudioSystem::AudioSystem(Runtime& runtime, std::unique_ptr<AudioDevice> device)
    : runtime_(runtime), device_(std::move(device)) {
    runtime_.setAudio(device_.get());
    runtime_.addSystem(*this);
}

AudioSystem::~AudioSystem() {
    runtime_.removeSystem(*this);
    // Another device may have been attached since; only our own is detached, before device_ frees
    // it.
    if (runtime_.audio() == device_.get()) runtime_.setAudio(nullptr);
}

void AudioSystem::endOfFrame(Runtime& runtime) { device_->update(runtime.clock().unscaledDeltaTime()); }

void AudioSystem::onPause(Runtime&, bool paused) { device_->pauseAll(paused); }

void AudioSystem::onQuit(Runtime&) {
    device_->stopAll();
    device_->settle();
}

}  // namespace engine
