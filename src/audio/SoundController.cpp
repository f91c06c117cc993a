/*
 * Plays the game's sounds through audio sources that may each be absent, in which case the call
 * stays silent. The running sounds share one source and so replace one another, while clicks,
 * chimes and level results are one-shots. Muting works on the listener's volume from a stored
 * preference, so no play method has to check it.
 */
#include "audio/SoundController.h"

#include <spdlog/spdlog.h>

#include "audio/RunningSound.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "state/GlobalVariables.h"

namespace {

constexpr float kIdlePitch = 0.2f;

}  // namespace

void SoundController::awake() {
    Instance = this;
    // Comes before the background music, so a muted game does not start with it audible.
    CheckForSoundEnable();
    PlayBG();
}

void SoundController::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SoundController::CheckForSoundEnable() {
    engine::AudioDevice* device = runtime().audio();
    if (!device) return;
    // Without preferences the sound counts as on.
    bool off =
        runtime().hasPreferences() && runtime().preferences().getInt(GlobalVariables::sSoundsString) == kSoundOff;
    device->setListenerVolume(off ? 0.0f : 1.0f);
}

void SoundController::ChangeSoundState() {
    if (runtime().hasPreferences()) {
        auto& prefs = runtime().preferences();
        // Flips the stored value: off becomes 0, and anything else becomes off. The volume follows
        // by reading it back.
        prefs.setInt(GlobalVariables::sSoundsString,
                     prefs.getInt(GlobalVariables::sSoundsString) == kSoundOff ? 0 : kSoundOff);
    }
    CheckForSoundEnable();
}

void SoundController::PlayBG() {
    if (_BGSource) _BGSource->play();
}

void SoundController::OnButtonClick() {
    if (_ButtonSource) _ButtonSource->playOneShot(_ButtonClick);
}

void SoundController::OnButtonClick2() {
    if (_ButtonSource2) _ButtonSource2->playOneShot(_ButtonClick2);
}

void SoundController::StartHorn() {
    if (_HornSource) _HornSource->play();
}

void SoundController::StopHorn() {
    if (_HornSource) _HornSource->stop();
}

void SoundController::PlayBreakSound() {
    if (_BreakSource) _BreakSource->play();
    // Done even without a brake source, since the flags decide which running sound follows.
    RunningSound::OnBrake();
}

void SoundController::StopBreakSound() {
    if (_BreakSource) _BreakSource->stop();
}

void SoundController::playOnTrainSource(const Clip& clip, float pitch) {
    if (!_TrainSource) return;
    _TrainSource->setClip(clip);
    // Set on every call, or a clip after the idle sound would keep its 0.2 pitch.
    _TrainSource->setPitch(pitch);
    _TrainSource->play();
}

void SoundController::playTrainidle() { playOnTrainSource(Trainidle, kIdlePitch); }

void SoundController::playTrainCrowd() { playOnTrainSource(TrainCrowd, 1.0f); }

void SoundController::TrainSlowSound() { playOnTrainSource(TrainSlow, 1.0f); }

void SoundController::TrainFastSound() { playOnTrainSource(TrainSpeed, 1.0f); }

void SoundController::PlayLevelFailed() {
    if (_LevelFailed) _LevelFailed->playOneShot(_LFClip);
}

void SoundController::PlayLevelComplete() {
    if (_LevelCompleted) _LevelCompleted->playOneShot(_LCClip);
}

void SoundController::PlayStationChime() {
    if (_StationChime) _StationChime->playOneShot(_StationChimeClip);
}

void SoundController::PlayCrashSound() {
    if (BlastSound.empty()) {
        // Nothing to cycle through; the scene should supply at least one crash clip.
        spdlog::debug("SoundController: no crash clips, crash sound skipped");
        return;
    }
    // Crash clips take turns: with three clips the indexes run 0, 1, 2, and then 3 wraps to 0. The
    // check comes before use, so a list that has become shorter is handled as well.
    if (count < 0 || count >= static_cast<std::int32_t>(BlastSound.size())) count = 0;
    if (_BlastSound) {
        _BlastSound->setClip(BlastSound[static_cast<std::size_t>(count)]);
        _BlastSound->setPitch(1.0f);
        _BlastSound->play();
    }
    ++count;
}

void SoundController::PlayExplosionSound() {
    if (ExplosionSound.empty()) {
        spdlog::debug("SoundController: no explosion clips, explosion sound skipped");
        return;
    }
    // The result is used as an index, so the upper bound has to be exclusive: four clips give 0 to
    // 3. The draw happens even without a source, so the random sequence does not depend on one
    // being present.
    int pick = runtime().random().range(0, static_cast<int>(ExplosionSound.size()));
    if (_Explosion) {
        _Explosion->setClip(ExplosionSound[static_cast<std::size_t>(pick)]);
        _Explosion->setPitch(1.0f);
        _Explosion->play();
    }
}
