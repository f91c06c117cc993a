#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

// The scene's sound hub: owns the game's audio sources and clips and offers one
// operation per sound event. It also applies the player's stored sound switch, which
// mutes everything through the listener volume. Sources and clips are set by the
// scene before the controller wakes; a missing one makes its operation do nothing.
class SoundController : public engine::Component {
public:
    using Clip = engine::AudioClipPtr;
    using Source = engine::AudioSource*;

    Clip _ButtonClick, _ButtonClick2;
    Clip _HornClip, _LFClip, _LCClip;
    Clip _StationChimeClip;
    Clip TrainCrowd, TrainSlow, TrainSpeed, Trainidle;
    std::vector<Clip> ExplosionSound;
    std::vector<Clip> BlastSound;

    // The horn and brake sources carry their own clips; the others are given theirs
    // when they play.
    Source _ButtonSource = nullptr;
    Source _ButtonSource2 = nullptr;
    Source _HornSource = nullptr;
    Source _BreakSource = nullptr;
    Source _BGSource = nullptr;
    Source _TrainSource = nullptr;
    Source _LevelFailed = nullptr;
    Source _LevelCompleted = nullptr;
    Source _StationChime = nullptr;
    Source _Explosion = nullptr;
    Source _BlastSound = nullptr;

    static inline SoundController* Instance = nullptr;
    // The stored "CheckForSounds" value that mutes the game; any other value is sound on.
    static constexpr std::int32_t kSoundOff = 1;
    // The crash clip to play next.
    std::int32_t count = 0;

    // Creation: become the scene's controller, apply the stored switch, start the music.
    void awake() override;
    void onDestroy() override;

    // Listener volume 0 when the stored switch is 1 (sound off), else 1.
    void CheckForSoundEnable();
    // Flips the stored switch (1 becomes 0, anything else 1) and applies it.
    void ChangeSoundState();
    void PlayBG();
    void OnButtonClick();
    void OnButtonClick2();
    void StartHorn();
    void StopHorn();
    // The brake squeal; it also primes the running sound so that the right one
    // follows once the brake has done its work (see RunningSound).
    void PlayBreakSound();
    void StopBreakSound();
    void playTrainidle();
    void playTrainCrowd();
    void TrainSlowSound();
    void TrainFastSound();
    void PlayLevelFailed();
    void PlayLevelComplete();
    // The platform chime when the train comes to rest in a station.
    void PlayStationChime();
    // The crash variants in turn.
    void PlayCrashSound();
    // An explosion variant at random.
    void PlayExplosionSound();

private:
    void playOnTrainSource(const Clip& clip, float pitch);
};
