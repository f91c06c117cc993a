#pragma once

namespace engine {
class AudioClips;
class Scene;
}  // namespace engine

class SoundController;

// Builds a scene's sound object: "SoundManager" carrying the SoundController, with
// one child object per audio source ("ButtonSource", "HornSource", "BGSource", ...)
// and every clip loaded from `clips` under the name soundgen gives it. Missing clip
// files are logged by the library and leave their field empty. The controller wakes
// (and the music starts) when the object becomes live in a live scene.
SoundController& BuildSoundController(engine::Scene& scene, engine::AudioClips& clips);
