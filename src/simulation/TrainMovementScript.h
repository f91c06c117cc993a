#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Light;
class Rigidbody;
}
class BlastObject;
class TrainCollisionHandler;

// The four passenger doors of one car.
struct Doors {
    engine::GameObject* _DoorLF = nullptr;
    engine::GameObject* _DoorLB = nullptr;
    engine::GameObject* _DoorRF = nullptr;
    engine::GameObject* _DoorRB = nullptr;
};

// On the train's root: turns the driver's accelerator and brake into wheel torques,
// reads the speed, notices a stop inside a station, works the doors and lights, and
// tears the train apart when it crashes.
class TrainMovementScript : public engine::Component {
public:
    static inline TrainMovementScript* Instance = nullptr;

    engine::Rigidbody* _EngineRigidBody = nullptr;
    int m_iSpeedLimiterValue = 25;
    float m_fTrainSpeed = 0.0f;
    float _fTrainMoveVelocity = 10.0f;
    int _iConstantForMoveVelocity = 0;
    float mf_TopSpeed = 0.0f;  // m/s at full power: the wheels' top spin times their radius
    std::vector<engine::Rigidbody*> _WheelRigidBodys;
    std::vector<engine::Light*> _TrainLights;
    std::vector<engine::GameObject*> _LeftSideDoorPoints;
    std::vector<engine::GameObject*> _RightSideDoorPoints;
    std::vector<engine::GameObject*> MyJoints;
    std::vector<engine::GameObject*> MyCompartments;
    std::vector<engine::Rigidbody*> RigidsForDismantle;
    std::vector<BlastObject*> BlastingObjects;
    std::vector<engine::GameObject*> ThrowingObjects;
    std::vector<engine::GameObject*> DummyColliders;
    bool ISKinematic = false;
    float fTrainMaximumTorque = 0.0f;
    bool ISBreak = false;
    float dragSpeed = 0.001f;
    TrainCollisionHandler* _scrEngineColliderScript = nullptr;
    std::vector<Doors> _CompartmentDoors;
    float _fDoorOpenXVal = 0.0f;
    float _fDoorOpenZVal = 0.0f;
    int selectedTrainID = 0;
    float doorOpenTimer = 0.5f;
    std::vector<engine::Rigidbody*> _rigidBodiesToRemoveConsrtrain;
    engine::GameObject* _TrainDummy = nullptr;
    engine::GameObject* MyEngine = nullptr;
    engine::Rigidbody* currentRb = nullptr;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

    void OpenDoor();
    void CloseDoor();
    void SetLights(bool isVisible);
    void dismantleAllTrainProperties();
    void DisableSomeConstraintsForJump();
    void OnCollisionDisableLimits();
    void GetMyJointsRemove();
    void setSlowMotion();
    void resetTimeScale();
    void ResetSpeedLimiterValues(int SpeedLimit) { m_iSpeedLimiterValue = SpeedLimit; }
    void SetDataInStart() { m_iSpeedLimiterValue = 10; }
    void SteadyBogie() {}

    // ⌊|v|²⌋ div 5: the speed every limit, read-out and score speaks of.
    static float SpeedValue(const glm::vec3& velocity);
    // The lever sets a speed to hold, not a torque: below it the train pulls with up
    // to demand × drive constant, tapering over the last stretch, and with the lever
    // closed it pulls nothing and coasts. Speeds in m/s.
    static float GovernedDrive(float demand, float speed, float topSpeed, int driveConstant);
    // The speed value the lever's present setting leads to on level track (for the HUD).
    int TargetSpeedValue() const;
    // How fast the drive value follows its target, per second: a heavy train's
    // engine takes a moment to load up, but never seconds.
    static constexpr float kDriveResponse = 2.0f;
    static constexpr float kDriveRelease = 10.0f;
    // The share of the top speed over which the pull tapers off.
    static constexpr float kGovernorBand = 0.15f;

private:
    void driveStep();
    void stationStopCheck();
    void slideDoors(bool open);
    engine::Routine releaseJoints();
};
