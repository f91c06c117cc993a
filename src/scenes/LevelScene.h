#pragma once

namespace engine {
class SceneRegistry;
}

// "GreenIland_theme", the one level scene: the level controller and its panels, the
// fifty level objects (only the one played is built), the driving interface with its
// controls, the camera rig, the sounds, sky and sun.
void registerLevelScene(engine::SceneRegistry& registry);
