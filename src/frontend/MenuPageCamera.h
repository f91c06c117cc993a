#pragma once

#include "engine/core/Component.h"
#include "engine/core/Easing.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class MenuTrainMovement;

// The main menu's camera: when the menu opens it reveals the scene from behind the
// fade overlay and flies to the main page's pose over `timer` seconds; half a second
// after it arrives it starts the backdrop train and hands over to the menu. From then
// on it holds whichever pose `_posTransform` names (ChangeCamera switches it).
class MenuPageCamera : public engine::Component {
public:
    static constexpr int kFarLayers[4] = {8, 9, 10, 11};  // scenery culled beyond kFarDistance
    static constexpr float kFarDistance = 200.0f;
    static constexpr float kFadeTime = 0.5f;

    engine::GameObject* _MenuposTransform = nullptr;
    engine::GameObject* _SettingsTransform = nullptr;
    engine::GameObject* _posTransform = nullptr;
    bool isStartMovement = false;
    float timer = 3.0f;
    engine::Ease _easetype = engine::Ease::Linear;
    MenuTrainMovement* _scr = nullptr;
    // The full-screen overlay: opaque covers the scene, transparent reveals it.
    engine::Image* _FadeAnimation = nullptr;

    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

    // 1: the settings pose, 0: the main page's; other values change nothing.
    void ChangeCamera(int cameraID);
    void FadeFromLoading();
    void FadeToLoading();

private:
    void fadeTo(float alpha);
    void finishMovement();
};
