/*
 * Registers the scene in which a level is driven and wires its objects together. The controller,
 * sounds, camera rig and driving interface are made at once; three added steps then make the
 * tutorial, panels and level objects, lay the expected level's track, and lay its scenery. The
 * controller is passed down by reference so that the builders can store in it the widgets it works
 * with. The level objects start inactive and carry a loader, so a level that was not laid ahead of
 * time is still laid when its object wakes.
 */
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
#include "level/LevelEnabler.h"
#include "level/TimerForLevels.h"
#include "level/TrainBreakScript.h"
#include "level/TrainDirectionChangeController.h"
#include "localisation/TextKeys.h"
#include "scenes/DrivingInterface.h"
#include "scenes/LevelCameraGlue.h"
#include "scenes/LevelOutdoors.h"
#include "scenes/LevelPanels.h"
#include "scenes/LegacyPromptsInterface.h"
#include "scenes/LevelReadouts.h"
#include "scenes/LevelWorldLoader.h"
#include "scenes/MenuArt.h"
#include "scenes/RatePopUpInterface.h"
#include "scenes/ResultPageInterface.h"
#include "scenes/TutorialInterface.h"
#include "state/AllLevelsData.h"
#include "state/GlobalVariables.h"
#include "state/LevelData.h"

namespace {

using engine::GameObject;
using namespace levelpanels;

// Panels over the driving interface; the quit panel goes over whichever of them opened it.
constexpr int kPauseOrder = 10;
// Sits between the other two orders, so a prompt covers the pause panel but not the quit panel.
constexpr int kPromptOrder = 13;
constexpr int kQuitOrder = 20;

// The pause panel's sound switch: a speaker that shows whether the sound is on.
void soundButton(GameObject& pause, GamePlayManager& manager) {
    // Entry 0 is the picture for sound on and entry 1 for sound off; the button below starts with
    // entry 0, so swapping them would show the wrong state.
    manager._SoundImgs = {menuart::soundIcon(true), menuart::soundIcon(false)};
    GameObject& sound = pause.createChild("Sound");
    sound.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -110.0f}, {96.0f, 96.0f});
    sound.addComponent<engine::Image>().setSprite(manager._SoundImgs[0]);
    sound.addComponent<engine::Button>();
}

// Makes the camera object and returns the rig on it, which the read-outs need for the bonus
// counter's text.
CameraSmoothFollowWithRotation& world(engine::Scene& scene) {
    GameObject& eye = buildLevelOutdoors(scene);
    auto& rig = eye.addComponent<CameraSmoothFollowWithRotation>();
    eye.addComponent<CameraController>();
    scene.createObject("CameraGlue").addComponent<LevelCameraGlue>();
    return rig;
}

// Attaches the behaviour to controls that DrivingInterface has already laid out, finding them by
// name. A control that is not found is skipped, so renaming one there silently leaves it without
// its behaviour here.
void drivingControls(engine::Scene& scene, GamePlayManager& manager, CameraSmoothFollowWithRotation& rig) {
    GameObject& ui = DrivingInterface::build(scene);
    LevelReadouts::build(ui, manager, rig);
    if (GameObject* brake = ui.findChild("BreakButton")) brake->addComponent<TrainBreakScript>();
    if (GameObject* horn = ui.findChild("Horn")) horn->addComponent<HornCheckScript>();
    if (GameObject* points = ui.findChild("DirectionChangeSlider")) {
        points->addComponent<TrainDirectionChangeController>();
        // The controller is looked up at each move of the slider rather than captured, so a move
        // while there is no controller does nothing. The slider object must carry a Slider
        // component, since the result is used unchecked.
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

// Creates the panels in the hidden state that panel() gives them. The object names passed here are
// separate from the language keys, so changing a caption never changes a name.
void panels(engine::Scene& scene, GamePlayManager& manager) {
    GameObject& pause = panel(scene, "PausePopUp", kPauseOrder);
    caption(pause, "Title", gametext::pause_title, {0.0f, 150.0f}, 54);
    // Buttons are 190 wide by default, so centres 210 apart leave a gap of 20 between neighbours.
    button(pause, "Resume", gametext::button_resume, {-210.0f, 20.0f});
    button(pause, "Retry", gametext::button_retry, {0.0f, 20.0f});
    button(pause, "Home", gametext::button_home, {210.0f, 20.0f});
    soundButton(pause, manager);

    GameObject& quit = panel(scene, "ExitPopUp", kQuitOrder);
    caption(quit, "Title", gametext::quit_title, {0.0f, 120.0f}, 48);
    button(quit, "Exit", gametext::button_exit, {-120.0f, -40.0f});
    button(quit, "PlayOn", gametext::button_play_on, {120.0f, -40.0f});
    // The controller opens this panel through the pointer, so the panel has to stay alive as long
    // as the controller uses it.
    manager._ExitPopUp = &quit;

    ResultPageInterface::build(scene);
    buildRatePopUp(scene);
    buildLegacyPrompts(scene);

    GameObject& share = panel(scene, "ShareCanvas", kPromptOrder);
    caption(share, "Title", gametext::share_title, {0.0f, 120.0f}, 48);
    button(share, "Share", gametext::button_share, {-120.0f, -40.0f});
    button(share, "Cancel", gametext::button_no_thanks, {120.0f, -40.0f});

    GameObject& rate = panel(scene, "RateCanvas", kPromptOrder);
    caption(rate, "Title", gametext::rate_title, {0.0f, 120.0f}, 48);
    button(rate, "Rate", gametext::button_rate, {-210.0f, -40.0f});
    button(rate, "Later", gametext::button_later, {0.0f, -40.0f});
    button(rate, "Cancel", gametext::button_never, {210.0f, -40.0f});
}

// The fifty level objects: each carries its LevelData from the catalogue and builds
// its world when LevelEnabler makes it the one played.
void levels(engine::Scene& scene) {
    // expectedLevel() finds this object by its name, so the two strings must stay the same.
    GameObject& root = scene.createObject("LevelEnabler");
    // The catalogue is static and outlives the scene, so it is loaded only when it is not ready
    // yet.
    if (!AllLevelsData::GameIsReadyToplay) {
        AllLevelsData::SetResources(&engine::Resources::shared());
        AllLevelsData::loadXmlData();
    }
    std::vector<GameObject*> objects;
    for (int level = 1; level <= GlobalVariables::iTotalLevels; ++level) {
        GameObject& o = root.createChild("Level" + std::to_string(level));
        // Switched off before the loader is added below: waking a loader lays its whole world, and
        // an active object here would mean laying all the levels instead of the one played.
        o.setActive(false);
        // The static fields read below hold the values of the level just asked for, so they are
        // handed to LevelData before the loop asks for the next one. Without an entry there is no
        // LevelData child, and the loader then skips its stop check and the first clock.
        if (AllLevelsData::GetMyLeveldata(level)) {
            o.createChild("LevelData").addComponent<LevelData>(level, AllLevelsData::LevelStops, AllLevelsData::StopTimes,
                                                               AllLevelsData::MaxRewards, AllLevelsData::MaxXp);
        }
        // Level numbers start at 1 while the list starts at 0: Level1 is entry 0 and Level50 is
        // entry 49.
        o.addComponent<LevelWorldLoader>().level = level;
        objects.push_back(&o);
    }
    root.addComponent<LevelEnabler>().levels_all = std::move(objects);
}

// The loader of the level LevelEnabler will pick, or null when it cannot tell.
LevelWorldLoader* expectedLevel(engine::Scene& scene) {
    // Every null returned from here on only means that nothing is laid ahead; the loader does the
    // work when its level object wakes.
    if (!scene.runtime().hasPreferences()) return nullptr;
    GameObject* root = scene.find("LevelEnabler", true);
    const auto* enabler = root ? root->getComponent<LevelEnabler>() : nullptr;
    if (!enabler) return nullptr;
    const int index = LevelEnabler::StoredLevelIndex(scene.runtime().preferences());
    // The index comes from stored progress and may not fit the list: with fifty levels, 49 is the
    // last one accepted and 50 gives null.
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
        // The argument world(scene) is evaluated before drivingControls() runs, so the camera
        // objects are created ahead of the driving interface.
        BuildSoundController(scene, engine::AudioClips::shared());
        drivingControls(scene, manager, world(scene));
        // The captures refer to the scene and the controller themselves, not to locals of this
        // function, so the step may run after it has returned.
        build.addStep([&scene, &manager] {
            TutorialInterface::build(scene);
            panels(scene, manager);
            levels(scene);
        });
        // The world of the level the progress asks for is laid while the loading page
        // is up, in two frames, rather than all at once when the scene opens.
        build.addStep([&scene] {
            // The loader is looked up here because the level objects do not exist until the step
            // before has run.
            if (LevelWorldLoader* loader = expectedLevel(scene)) loader->buildTrack();
        });
        // buildScenery() also asks for the track, but that call returns at once when the step
        // before has already tried it.
        build.addStep([&scene] {
            if (LevelWorldLoader* loader = expectedLevel(scene)) loader->buildScenery();
        });
    });
}
