#pragma once

#include <filesystem>

#include "services/StudioSettings.h"

class StudioPlatform;
class NativeFunctionalities;
class AdNetwork;
class FacebookClient;
class AttributionClient;
class GameServices;

namespace engine {
class SceneRegistry;
}

// What the studio's layer starts from: the build's settings and the data folder
// ("GameData.dat" lives there; empty: nothing is kept).
struct StudioStart {
    StudioSettings settings = StudioSettings::builtIn();
    std::filesystem::path dataFolder;
    // The app's native side (toasts, dialogs, sharing, reminders); none: a side that
    // shows nothing. It must outlive every run of the scene.
    NativeFunctionalities* native = nullptr;
    // The ad network the hub's ads come from; none: no ads. It must outlive every run
    // of the scene.
    AdNetwork* ads = nullptr;
    // The social network's and the attribution service's clients; none: clients that
    // never start. They must outlive every run of the scene.
    FacebookClient* facebook = nullptr;
    AttributionClient* attribution = nullptr;
    // The game service (sign-in, scores, achievements, the cloud copy); none: a build
    // without one. It must outlive every run of the scene.
    GameServices* gameServices = nullptr;
};

// The scene the game opens on, "PluginManager": the object "PluginManager" with the
// service hub (talking to the outside through `platform`, which must outlive every
// run of the scene), the configuration reader, the game data and the level's door
// to the hub. The hub starts the game up and hands over to "BaseScene".
void registerStartScene(engine::SceneRegistry& registry, StudioPlatform& platform, StudioStart start = {});

// "BaseScene": the studio's full-screen advert, which opens the hub's next scene (the menu).
void registerBaseScene(engine::SceneRegistry& registry);
