#pragma once

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ButtonPage.h"
#include "frontend/ClickEventManager.h"
#include "state/GlobalVariables.h"

// A page that writes down every name it is given.
struct RecordingPage : ButtonPage {
    std::vector<std::string> names;
    void OnButtonClick(const std::string& name) override { names.push_back(name); }
};

// A runtime with an interface on a 1280 x 720 screen, one canvas (one canvas unit is
// one pixel) and the three pages registered for their scenes; the menu is current.
struct FrontendTestScene {
    engine::Runtime runtime;
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
    RecordingPage menu, trainSelection, level;
    engine::GameObject* canvas = nullptr;

    FrontendTestScene() {
        GlobalVariables::ResetToInitialValues();
        GlobalVariables::mCurrentScene = eCURRENT_SCENE::Menu;
        ClickEventManager::ClearPages();
        ClickEventManager::RegisterPage(eCURRENT_SCENE::Menu, menu);
        ClickEventManager::RegisterPage(eCURRENT_SCENE::TrainSelection, trainSelection);
        ClickEventManager::RegisterPage(eCURRENT_SCENE::GamePlay, level);
        canvas = &runtime.createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
    }
    ~FrontendTestScene() { ClickEventManager::ClearPages(); }

    // An image with its bottom-left corner at `pos` (pixels) and world z `z`.
    engine::GameObject& button(const std::string& name, glm::vec2 pos, glm::vec2 size = {100.0f, 100.0f},
                               float z = 0.0f, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = (parent ? *parent : *canvas).createChild(name);
        o.addComponent<engine::RectTransform>().place({0.0f, 0.0f}, {0.0f, 0.0f}, pos, size);
        o.transform().setLocalPosition({pos.x, pos.y, z});
        o.addComponent<engine::Image>();
        return o;
    }

    void frame(float dt = 1.0f / 60.0f) { runtime.tick(dt); }
    // A finger down in one frame and up in the next.
    void tap(glm::vec2 at, int finger = 1) {
        ui.feedTouch({finger, engine::UiTouch::Phase::Began, at});
        frame();
        ui.feedTouch({finger, engine::UiTouch::Phase::Ended, at});
        frame();
    }
};
