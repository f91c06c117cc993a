/*
 * Sets up a small menu scene that tests drive by clock and button name. The constructor clears the
 * static state, registers the scene builders and loads the menu, whose builder fills the pointers
 * the tests read. After that until() advances time and press() sends clicks, while state() and
 * cameraAt() read the result.
 */
#pragma once

#include <string>

#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "frontend/ButtonAnims.h"
#include "frontend/ClickEventManager.h"
#include "frontend/MenuPageCamera.h"
#include "frontend/MenuPageHandler.h"
#include "state/GlobalVariables.h"

// A main menu with everything the handler drives (pages on their canvases, the panel
// images, the sound button, the camera with its two poses) and nothing else, made
// the current scene; "LoadingScene" only records that it was loaded.
struct MenuTestScene {
    engine::Runtime runtime;
    engine::MemoryPreferences prefs;
    MenuPageHandler* menu = nullptr;
    MenuPageCamera* camera = nullptr;
    engine::GameObject* menuPose = nullptr;
    engine::GameObject* settingsPose = nullptr;
    int loadingScenes = 0;
    // Seconds run so far, advanced only by until(), so it stays in step with the runtime as long
    // as nothing else ticks it.
    double now = 0.0;

    MenuTestScene() {
        GlobalVariables::ResetToInitialValues();
        // The page list is static, so entries left by an earlier test have to go before the new
        // menu is loaded.
        ClickEventManager::ClearPages();
        runtime.setPreferences(&prefs);
        runtime.sceneRegistry().add("MenuScene", [this](engine::SceneBuild& b) { build(b.scene()); });
        runtime.sceneRegistry().add("LoadingScene", [this](engine::SceneBuild&) { ++loadingScenes; });
        runtime.loadScene("MenuScene");
    }
    // This body runs before the members are destroyed, so the static list is emptied while the
    // runtime and its menu still exist.
    ~MenuTestScene() { ClickEventManager::ClearPages(); }

    static engine::GameObject& page(engine::Scene& scene, const std::string& name) {
        engine::GameObject& o = scene.createObject(name);
        o.addComponent<engine::Canvas>();
        o.addComponent<ButtonAnims>();
        return o;
    }
    static engine::Image& image(engine::GameObject& parent, const std::string& name) {
        return parent.createChild(name).addComponent<engine::Image>();
    }

    void build(engine::Scene& scene) {
        menu = &scene.createObject("Menu").addComponent<MenuPageHandler>();
        engine::GameObject& main = page(scene, "MenuPage");
        engine::GameObject& settings = page(scene, "SettingsPage");
        // The settings page is hidden through its canvas, whereas the pop-up below is hidden by
        // making its object inactive; tests check each in its own way.
        settings.getComponent<engine::Canvas>()->setEnabled(false);
        engine::GameObject& exit = page(scene, "ExitCanvas");
        engine::GameObject& popUp = exit.createChild("ExitPopUp");
        popUp.setActive(false);
        menu->_MenuPage = main.getComponent<ButtonAnims>();
        menu->_SettingsPage = settings.getComponent<ButtonAnims>();
        menu->_ExitPopUp = &popUp.addComponent<ButtonAnims>();
        menu->_SettingsBG = &image(settings, "SettingsBG");
        menu->_CreditsBG = &image(settings, "CreditsBG");
        menu->_SoundBtn = &image(settings, "Sounds");
        // Index 0 is "off" and index 1 is "on", the reverse of the stored switch, where 1 mutes
        // the game.
        menu->_SoundSpr = {"sound_off", "sound_on"};

        menuPose = &scene.createObject("MenuPose");
        // The two poses differ in x and y, so comparing positions shows which one the camera has
        // reached.
        menuPose->transform().setPosition({10.0f, 2.0f, 0.0f});
        settingsPose = &scene.createObject("SettingsPose");
        settingsPose->transform().setPosition({-10.0f, 8.0f, 0.0f});
        engine::GameObject& eye = scene.createObject("Camera");
        camera = &eye.addComponent<MenuPageCamera>();
        camera->_MenuposTransform = menuPose;
        camera->_SettingsTransform = settingsPose;
        camera->_FadeAnimation = &image(main, "Fade");
        menu->_cameraScr = camera;
    }

    // Runs the clock on to `seconds` after the menu opened, in 0.05 s frames.
    void until(double seconds) {
        // The tolerance absorbs the rounding of repeated 0.05 additions, which could otherwise
        // cost an extra frame: until(5.30) from zero runs 106 frames. The time is absolute, so a
        // moment already past runs none.
        while (now + 1e-6 < seconds) {
            runtime.tick(0.05f);
            now += 0.05;
        }
    }
    // Goes straight to the click manager without a touch or a frame, so immediate effects can be
    // checked on the next line.
    void press(const std::string& name) { ClickEventManager::CheckGUIClick(name); }
    eMENU_STATE state() const { return GlobalVariables::mMenuState; }
    glm::vec3 cameraAt() const { return camera->transform().position(); }
};
