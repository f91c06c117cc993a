#pragma once

namespace engine {
class SceneRegistry;
}

// "LoadingScene": a plain loading screen that, two seconds in, loads the scene named in
// GlobalVariables::sSceneToBeLoaded in the background ("TrainSelection" when no scene
// of that name is registered, as with the menu in a build without a front end).
// Minimal until the front end's loading screen replaces it.
void registerLoadingScene(engine::SceneRegistry& registry);
