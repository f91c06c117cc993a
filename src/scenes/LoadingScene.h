#pragma once

namespace engine {
class SceneRegistry;
}

// "LoadingScene": the loading page. Two seconds in, it loads the scene named in
// GlobalVariables::sSceneToBeLoaded in the background, with the load's progress on its
// bar and, on every second visit, a train fact; a name no scene answers to leads to
// "MenuScene".
void registerLoadingScene(engine::SceneRegistry& registry);
