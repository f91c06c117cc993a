#pragma once

namespace engine {
class SceneRegistry;
}

// "MenuScene": the main menu. A backdrop of the green island with a train rolling
// round a loop of track, the camera's fly-in, and the main page, the settings page
// (with the credits) and the exit pop-up over it.
void registerMenuScene(engine::SceneRegistry& registry);
