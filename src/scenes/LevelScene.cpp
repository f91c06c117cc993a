#include "scenes/LevelScene.h"

#include <spdlog/spdlog.h>

#include "audio/SoundControllerSetup.h"
#include "camera/CameraController.h"
#include "camera/CameraSmoothFollowWithRotation.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/GUIClickEvent.h"
#include "level/GamePlayManager.h"
#include "level/GameTimerHandler.h"
#include "level/HornCheckScript.h"
#include "level/LevelCompletePage.h"
#include "level/LevelEnabler.h"
#include "level/TimerForLevels.h"
#include "level/TrainBreakScript.h"
#include "level/TrainDirectionChangeController.h"
#include "scenes/DrivingInterface.h"
#include "scenes/LevelCameraGlue.h"
#include "scenes/LevelOutdoors.h"
#include "scenes/LevelWorldLoader.h"
#include "scenes/TutorialInterface.h"
#include "state/AllLevelsData.h"
#include "state/GlobalVariables.h"
#include "state/LevelData.h"

namespace {

using engine::GameObject;

const engine::UiColor kPanel{0.06f, 0.09f, 0.16f, 0.85f};
const engine::UiColor kButton{0.22f, 0.55f, 0.95f, 1.0f};

// A full-screen panel on its own canvas, hidden until the level shows it.
GameObject& panel(engine::Scene& scene, const std::string& name, int sortOrder) {
    GameObject& root = scene.createObject(name);
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.scaleWithScreenSize({1280.0f, 720.0f}, 0.5f);
    canvas.setSortOrder(sortOrder);
    canvas.setEnabled(false);
    // Tagged as a background: the click pipeline looks past it to the buttons on it.
    GameObject& back = root.createChild("Backdrop");
    back.setTag("BG");
    back.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, 460.0f});
    back.addComponent<engine::Image>().setColor(kPanel);
    return root;
}

engine::Text& text(GameObject& parent, const std::string& name, const std::string& value, glm::vec2 at, int size) {
    GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, at, {640.0f, 70.0f});
    auto& t = o.addComponent<engine::Text>();
    t.setText(value);
    t.setFontSize(size);
    t.setAlignment(engine::TextAnchor::MiddleCenter);
    return t;
}

void button(GameObject& parent, const std::string& name, const std::string& caption, glm::vec2 at) {
    GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, at, {190.0f, 80.0f});
    o.addComponent<engine::Image>().setColor(kButton);
    o.addComponent<engine::Button>();
    GameObject& label = o.createChild("Label");
    label.addComponent<engine::RectTransform>().stretch();
    auto& t = label.addComponent<engine::Text>();
    t.setText(caption);
    t.setFontSize(30);
    t.setAlignment(engine::TextAnchor::MiddleCenter);
}

void world(engine::Scene& scene) {
    GameObject& eye = buildLevelOutdoors(scene);
    eye.addComponent<CameraSmoothFollowWithRotation>();
    eye.addComponent<CameraController>();
    scene.createObject("CameraGlue").addComponent<LevelCameraGlue>();
}

void drivingControls(engine::Scene& scene) {
    GameObject& ui = DrivingInterface::build(scene);
    if (GameObject* brake = ui.findChild("BreakButton")) brake->addComponent<TrainBreakScript>();
    if (GameObject* horn = ui.findChild("Horn")) horn->addComponent<HornCheckScript>();
    if (GameObject* points = ui.findChild("DirectionChangeSlider")) {
        points->addComponent<TrainDirectionChangeController>();
        points->getComponent<engine::Slider>()->onValueChanged().addListener([](float v) {
            if (GamePlayManager::Instance) GamePlayManager::Instance->OnDirectionChangeSlider(v);
        });
    }
    if (GameObject* clock = ui.findInDescendants("TimerText")) {
        auto& timer = clock->addComponent<GameTimerHandler>();
        timer.isStartUpdate = true;  // no tutorial yet holds the clock back
    }
    ui.addComponent<GUIClickEvent>();
}

void panels(engine::Scene& scene, GamePlayManager& manager) {
    GameObject& pause = panel(scene, "PausePopUp", 10);
    text(pause, "Title", "PAUSED", {0.0f, 150.0f}, 54);
    button(pause, "Resume", "RESUME", {-210.0f, 20.0f});
    button(pause, "Retry", "RETRY", {0.0f, 20.0f});
    button(pause, "Home", "HOME", {210.0f, 20.0f});
    button(pause, "Sound", "SOUND", {0.0f, -110.0f});

    GameObject& quit = panel(scene, "ExitPopUp", 11);
    text(quit, "Title", "QUIT THE GAME?", {0.0f, 120.0f}, 48);
    button(quit, "Exit", "EXIT", {-120.0f, -40.0f});
    button(quit, "PlayOn", "PLAY ON", {120.0f, -40.0f});
    manager._ExitPopUp = &quit;

    GameObject& result = panel(scene, "LevelCompletePopUp", 12);
    result.getComponent<engine::Canvas>()->setEnabled(true);  // the page hides itself on its first frame
    text(result, "LF_LevelNo", "LEVEL 1", {0.0f, 170.0f}, 40);
    text(result, "LF_Title", "LEVEL COMPLETE", {0.0f, 105.0f}, 54);
    auto& page = result.addComponent<LevelCompletePage>();
    page.BonusCash = &text(result, "BonusCash", "0", {-150.0f, 20.0f}, 36);
    page.TotalCoins = &text(result, "TotalCoins", "0", {150.0f, 20.0f}, 36);
    button(result, "Retry", "RETRY", {-210.0f, -120.0f});
    button(result, "Home", "HOME", {0.0f, -120.0f});
    button(result, "NextLevel", "NEXT", {210.0f, -120.0f});

    GameObject& share = panel(scene, "ShareCanvas", 13);
    text(share, "Title", "SHARE YOUR RUN?", {0.0f, 120.0f}, 48);
    button(share, "Share", "SHARE", {-120.0f, -40.0f});
    button(share, "Cancel", "NO THANKS", {120.0f, -40.0f});

    GameObject& rate = panel(scene, "RateCanvas", 13);
    text(rate, "Title", "ENJOYING THE RIDE?", {0.0f, 120.0f}, 48);
    button(rate, "Rate", "RATE", {-210.0f, -40.0f});
    button(rate, "Later", "LATER", {0.0f, -40.0f});
    button(rate, "Cancel", "NEVER", {210.0f, -40.0f});
}

// The fifty level objects: each carries its LevelData from the catalogue and builds
// its world when LevelEnabler makes it the one played.
void levels(engine::Scene& scene) {
    GameObject& root = scene.createObject("LevelEnabler");
    if (!AllLevelsData::GameIsReadyToplay) {
        AllLevelsData::SetResources(&engine::Resources::shared());
        AllLevelsData::loadXmlData();
    }
    std::vector<GameObject*> objects;
    for (int level = 1; level <= GlobalVariables::iTotalLevels; ++level) {
        GameObject& o = root.createChild("Level" + std::to_string(level));
        o.setActive(false);
        if (AllLevelsData::GetMyLeveldata(level)) {
            o.createChild("LevelData").addComponent<LevelData>(level, AllLevelsData::LevelStops, AllLevelsData::StopTimes,
                                                               AllLevelsData::MaxRewards, AllLevelsData::MaxXp);
        }
        o.addComponent<LevelWorldLoader>().level = level;
        objects.push_back(&o);
    }
    root.addComponent<LevelEnabler>().levels_all = std::move(objects);
}

// The loader of the level LevelEnabler will pick, or null when it cannot tell.
LevelWorldLoader* expectedLevel(engine::Scene& scene) {
    if (!scene.runtime().hasPreferences()) return nullptr;
    GameObject* root = scene.find("LevelEnabler", true);
    const auto* enabler = root ? root->getComponent<LevelEnabler>() : nullptr;
    if (!enabler) return nullptr;
    const int index = LevelEnabler::StoredLevelIndex(scene.runtime().preferences());
    if (index < 0 || index >= static_cast<int>(enabler->levels_all.size()) || !enabler->levels_all[index]) return nullptr;
    return enabler->levels_all[static_cast<std::size_t>(index)]->getComponent<LevelWorldLoader>();
}

}  // namespace

void registerLevelScene(engine::SceneRegistry& registry) {
    registry.add("GreenIland_theme", [](engine::SceneBuild& build) {
        engine::Scene& scene = build.scene();
        // Creation order is waking order: the controller, the clock and the camera link
        // are there before LevelEnabler wakes the level object and its world.
        auto& manager = scene.createObject("GameManager").addComponent<GamePlayManager>();
        BuildSoundController(scene, engine::AudioClips::shared());
        world(scene);
        drivingControls(scene);
        build.addStep([&scene, &manager] {
            TutorialInterface::build(scene);
            panels(scene, manager);
            levels(scene);
        });
        // The world of the level the progress asks for is laid while the loading page
        // is up, in two frames, rather than all at once when the scene opens.
        build.addStep([&scene] {
            if (LevelWorldLoader* loader = expectedLevel(scene)) loader->buildTrack();
        });
        build.addStep([&scene] {
            if (LevelWorldLoader* loader = expectedLevel(scene)) loader->buildScenery();
        });
    });
}
