#pragma once

class StudioPlatform;

namespace engine {
class SceneRegistry;
}

// The scene the game opens on, "PluginManager": the object "PluginManager" with the
// service hub (talking to the outside through `platform`, which must outlive every
// run of the scene) and the level's door to it. The hub starts the game up and hands
// over to "BaseScene".
void registerStartScene(engine::SceneRegistry& registry, StudioPlatform& platform);

// "BaseScene": the studio's advert step, which opens the hub's next scene (the menu).
void registerBaseScene(engine::SceneRegistry& registry);
