#pragma once

namespace engine {
class SceneRegistry;
}

// "TrainSelection": the ten trains side by side in the depot, the camera in front of
// the one on show, and the train page over it (see selection/README.md).
void registerTrainSelectionScene(engine::SceneRegistry& registry);

// A "TrainSelection" with no page, for runs that choose the train themselves: on its
// first frame it selects train `trainIndex` (0-based; selecting does not unlock it)
// and goes to the level "GreenIland_theme" through the loading scene.
void registerDirectTrainSelection(engine::SceneRegistry& registry, int trainIndex);
