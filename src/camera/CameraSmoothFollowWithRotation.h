#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "state/GameEnums.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The gameplay camera of a level, on the main camera's object. Flies through the
// opening shots while the train waits at the first platform, then places the camera
// each frame by GlobalVariables::mCameraMode: free orbit behind the train, cab view,
// station and whole-train shots, a slow circle round a crash, and the bridge copy.
class CameraSmoothFollowWithRotation : public engine::Component {
public:
    static inline CameraSmoothFollowWithRotation* Instance = nullptr;

    engine::Text* bonusCashTxt = nullptr;
    std::vector<engine::GameObject*> _arrInitialViewList;
    engine::GameObject* _tDriverView = nullptr;
    engine::GameObject* _tFreeHandView = nullptr;
    engine::GameObject* _tBridgeView1 = nullptr;
    engine::GameObject* _tTrainFullView = nullptr;
    engine::GameObject* _tLevelFailedView = nullptr;
    engine::GameObject* target = nullptr;
    float distance = 10.0f;
    float height = 5.0f;
    glm::vec3 rotationOffSet{0.0f};
    float rotationDamping = 3.0f;
    float heightDamping = 2.0f;
    float XTouchSwipeLowerLimit = 0.0f;
    float XTouchSwipeHighrLimit = 0.0f;
    float YTouchSwipeLowerLimit = 0.0f;
    float YTouchSwipeHigherLimit = 0.0f;
    int totalInitalViews = 3;
    engine::TouchPhase _touchPhaseInScreen = engine::TouchPhase::Ended;
    bool _bIsTouch = false;
    glm::vec3 _touchPosInScreen{0.0f};
    float mf_TimerForCameraChange = 0.0f;
    float mf_TargetTimerForCameraChange = 1.0f;
    int _icurrentInitialCamera = 0;
    bool HoldCameraScript = false;
    bool isSingleTouch = false;
    glm::vec3 mv_InitialPos{0.0f};
    float xDiff = 0.0f;
    float yDiff = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float mf_FreeHandResponse = 0.1f;
    glm::vec3 _startTouchPoint{0.0f};
    glm::vec3 _currentTouchPoint{0.0f};
    float limitOnDirection = 20.0f;

    // Layers whose far scenery is dropped early, and how far they reach.
    static constexpr int kFirstNearLayer = 8;
    static constexpr int kLastNearLayer = 11;
    static constexpr float kNearLayerCullDistance = 200.0f;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

    // Applies the target and follow settings of the current camera mode.
    void SetTargetForCameraToFollow();
    // Entering a static-camera zone; the transform itself is not used.
    void SetCameraToStatic(engine::Transform* _targetTransform, e_CAMERA_MODE _cameraMode);
    // Leaving it: the rig moves the camera again (the level then restores its view).
    void ReleaseStaticCamera() { HoldCameraScript = false; }
    // Writes the bonus-coin count into bonusCashTxt.
    void ShowBonusCash(int amount);

    void OnStartResetCameraValues();
    void SetLayerClippingDistanceOnStart();
    void FindObjectsAtStartForPsotions();
    void CheckForTouch();
    void OnFreeHandModeTouch();
    void OnDriverModeTouch(engine::TouchPhase phase, const glm::vec3& position);
    void UpdateCameraPositionOnLateUpdateForDriverView();

    static const char* ModeName(e_CAMERA_MODE mode);

private:
    void findTargets();
    void setDragRectangle();
    void runOpeningShots();
    void freeHandMove(const glm::vec2& pointer);
    void snapToTarget();
    bool insideDragRectStrict(const glm::vec2& p) const;
    bool insideDragRectInclusive(const glm::vec3& p) const;
    float frameTime() const;
};
