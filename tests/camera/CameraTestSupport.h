#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "camera/CameraLevelLink.h"
#include "camera/CameraSmoothFollowWithRotation.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "simulation/LevelHooks.h"
#include "state/GlobalVariables.h"

// Stands in for the level controller on both of its faces the cameras see.
class FakeCameraLevel : public CameraLevelLink, public LevelHooks {
public:
    FakeCameraLevel() {
        CameraLevelLink::Instance = this;
        LevelHooks::Instance = this;
    }
    ~FakeCameraLevel() override {
        if (CameraLevelLink::Instance == this) CameraLevelLink::Instance = nullptr;
        if (LevelHooks::Instance == this) LevelHooks::Instance = nullptr;
    }
    int playStarts = 0;
    bool leftSide = true;

    void StartGamePlayAfterInitialCameraPos() override {
        ++playStarts;
        GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    }
    bool IsStationLeftSide() const override { return leftSide; }
    float DiffInSpeed() const override { return 0.0f; }
    bool IsBreak() const override { return false; }
    int TrainDirection() const override { return 1; }
    void SpawnExplosionEffect(engine::GameObject&) override {}
    void SpawnVehicleExplosionEffect(engine::GameObject&) override {}
    void OnStationStop() override {}
    void OnLevelCompleted() override {}
    void StartCameraShake() override {}
    void PlayExplosionSound() override {}
};

// A runtime with scripted input on a 1000 x 800 screen and the game state reset.
// Frames are 1/64 s so that time sums stay exact.
struct CameraWorld {
    static constexpr float kFrame = 1.0f / 64.0f;

    CameraWorld() {
        GlobalVariables::ResetToInitialValues();
        inputs.input().setScreenSize(1000, 800);
        inputs.setEventSource([this](engine::Input& in) {
            auto feed = std::move(pending);
            pending.clear();
            for (auto& f : feed) f(in);
        });
    }
    ~CameraWorld() { GlobalVariables::ResetToInitialValues(); }

    // Input that arrives during the next frame.
    void next(std::function<void(engine::Input&)> f) { pending.push_back(std::move(f)); }
    void touchDown(glm::vec2 p, std::int64_t finger = 1) {
        next([=](engine::Input& in) { in.pointerDown(finger, p); });
    }
    void touchMove(glm::vec2 p, std::int64_t finger = 1) {
        next([=](engine::Input& in) { in.pointerMove(finger, p); });
    }
    void touchUp(glm::vec2 p, std::int64_t finger = 1) {
        next([=](engine::Input& in) { in.pointerUp(finger, p); });
    }

    void frame(float dt = kFrame) { runtime.tick(dt); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) frame(dt);
    }

    engine::GameObject& place(const std::string& name, glm::vec3 position, float yawDegrees = 0.0f) {
        auto& o = runtime.createObject(name);
        o.transform().setPosition(position);
        o.transform().setEulerAngles({0.0f, yawDegrees, 0.0f});
        return o;
    }

    engine::Runtime runtime;
    engine::InputSystem inputs{runtime};
    std::vector<std::function<void(engine::Input&)>> pending;
};

// The level's camera: the rig on an object with an engine camera, the opening shots
// and the named targets placed apart so each can be told from the others.
struct RigScene : CameraWorld {
    RigScene() {
        place("Pos1", {0, 10, 0}, 10);
        place("Pos2", {20, 10, 0}, 20);
        place("Pos3", {40, 10, 0}, 30);
        place("DriverView", {1, 2, 3}, 15);
        place("FreeHandDriverView", {100, 0, 50}, 30);
        place("BridgeView_1", {-50, 8, 0}, 45);
        place("TrainFullView", {0, 30, -40}, 60);
        auto& cam = runtime.createObject("GameplayCamera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<engine::Camera>();
        rig = &cam.addComponent<CameraSmoothFollowWithRotation>();
        cameraObject = &cam;
    }

    // Past the opening, in play, with the given mode applied.
    void startPlay(e_CAMERA_MODE mode = e_CAMERA_MODE::FreeHandView) {
        frames(8);  // first frame and the delayed target lookup
        GlobalVariables::mGameState = eGAME_STATE::GamePlay;
        GlobalVariables::mCameraMode = mode;
        rig->SetTargetForCameraToFollow();
    }

    glm::vec3 cameraPosition() const { return cameraObject->transform().position(); }
    glm::quat cameraRotation() const { return cameraObject->transform().rotation(); }

    engine::Camera* camera = nullptr;
    CameraSmoothFollowWithRotation* rig = nullptr;
    engine::GameObject* cameraObject = nullptr;
};

inline float angleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}
