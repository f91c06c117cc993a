#pragma once

namespace engine {
class SceneRegistry;
}

// "TrainSelection", minimal until the front end's selection page: on its first frame it
// selects train `trainIndex` (0-based; the selection does not unlock it) and goes to
// the level "GreenIland_theme" through the loading scene.
void registerTrainSelectionScene(engine::SceneRegistry& registry, int trainIndex);
