/*
 * Builds the sound object in a fixed order: clips go into the controller's fields first, then each
 * source is made as a child with its own volume and loop flag, and activation comes last. The horn
 * source takes its clip from a field, so the clips must be loaded before the sources are added.
 */
#include "audio/SoundControllerSetup.h"

#include <string>

#include "audio/SoundController.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Scene.h"

namespace {

// The caller gets a non-owning pointer; without a clip argument the source starts with a null
// clip.
engine::AudioSource* addSource(engine::GameObject& parent, const std::string& name, float volume, bool loop = false,
                               engine::AudioClipPtr clip = nullptr) {
    auto& source = parent.createChild(name).addComponent<engine::AudioSource>();
    source.setVolume(volume);
    source.setLoop(loop);
    source.setClip(std::move(clip));
    return &source;
}

}  // namespace

SoundController& BuildSoundController(engine::Scene& scene, engine::AudioClips& clips) {
    auto& object = scene.createObject("SoundManager");
    // Wired while inactive, so the controller's creation sees every source and clip.
    object.setActive(false);
    auto& c = object.addComponent<SoundController>();

    c._ButtonClick = clips.load("button_click");
    c._ButtonClick2 = clips.load("button_click2");
    c._HornClip = clips.load("horn");
    c._LFClip = clips.load("level_failed");
    c._LCClip = clips.load("level_complete");
    c._StationChimeClip = clips.load("station_chime");
    c.TrainCrowd = clips.load("train_crowd");
    c.TrainSlow = clips.load("train_slow");
    c.TrainSpeed = clips.load("train_fast");
    c.Trainidle = clips.load("train_idle");
    // A clip that fails to load is left out rather than stored as null: with "explosion_2" missing
    // the list has one entry, with both missing it is empty.
    for (const char* name : {"explosion_1", "explosion_2"})
        if (auto clip = clips.load(name)) c.ExplosionSound.push_back(clip);
    for (const char* name : {"crash_1", "crash_2", "crash_3"})
        if (auto clip = clips.load(name)) c.BlastSound.push_back(clip);

    c._ButtonSource = addSource(object, "ButtonSource", 1.0f);
    c._ButtonSource2 = addSource(object, "ButtonSource2", 1.0f);
    c._HornSource = addSource(object, "HornSource", 1.0f, false, c._HornClip);
    // The brake and music clips have no field in the controller; they are reached only through
    // their sources.
    c._BreakSource = addSource(object, "BreakSource", 0.7f, false, clips.load("brake"));
    c._BGSource = addSource(object, "BGSource", 0.45f, true, clips.load("music_loop"));
    // Loops like the music, so a running sound repeats until it is stopped or replaced.
    c._TrainSource = addSource(object, "TrainSource", 0.8f, true);
    c._LevelFailed = addSource(object, "LevelFailed", 1.0f);
    c._LevelCompleted = addSource(object, "LevelCompleted", 1.0f);
    c._StationChime = addSource(object, "StationChime", 0.8f);
    c._Explosion = addSource(object, "Explosion", 1.0f);
    c._BlastSound = addSource(object, "BlastSound", 0.9f);

    object.setActive(true);
    return c;
}
