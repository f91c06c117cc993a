/*
 * Drives the train from the level's lever and brake, and stages its crash. Each frame lateUpdate
 * sets the engine's constraints from the game state, measures the speed, applies torque to the
 * wheels and then looks for a station stop, which relies on the speed just measured. LevelHooks
 * supplies the driver's input and is told of stops and crashes; it may be absent, so its uses are
 * guarded. The crash methods do part of their work at once and leave the rest to scheduled calls.
 */
#include "simulation/TrainMovementScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "simulation/BlastObject.h"
#include "simulation/LevelHooks.h"
#include "simulation/TrainCollisionHandler.h"
#include "state/GlobalVariables.h"

// The result moves in whole steps: 10 m/s gives 100 / 5 = 20, while 2 m/s gives 4 / 5 = 0. A
// reading of zero therefore does not prove that the train stands still.
float TrainMovementScript::SpeedValue(const glm::vec3& velocity) {
    // The fraction is cut before the division: |v|² of 9.99 reads 1.
    const auto squared = static_cast<long long>(glm::dot(velocity, velocity));
    return static_cast<float>(squared / 5);
}

float TrainMovementScript::GovernedDrive(float demand, float speed, float topSpeed, int driveConstant) {
    // The test on topSpeed also keeps the division below from dividing by zero.
    if (demand <= 0.0f || topSpeed <= 0.0f) return 0.0f;
    demand = std::min(demand, 1.0f);  // the reverse button writes 3: full power
    const float wanted = demand * topSpeed;
    // Full effort until the train nears the speed the lever asks for, then less and
    // less, so it settles there against its own running resistance.
    const float headroom = std::clamp((wanted - speed) / (kGovernorBand * topSpeed), 0.0f, 1.0f);
    // With a top speed of 20, half demand and a constant of 100, the wanted speed is 10 and the
    // band 3 wide: the pull is 50 up to 7 m/s, 25 at 8.5 and zero from 10 on.
    return demand * static_cast<float>(driveConstant) * headroom;
}

// Uses the same rounding as the measured speed, so the two can be compared: half lever at a top
// speed of 20 means 10 m/s and reads 20. Without a level it reads 0.
int TrainMovementScript::TargetSpeedValue() const {
    const LevelHooks* level = LevelHooks::Instance;
    const float demand = level ? std::clamp(level->DiffInSpeed(), 0.0f, 1.0f) : 0.0f;
    return static_cast<int>(SpeedValue(glm::vec3(0.0f, 0.0f, demand * mf_TopSpeed)));
}

void TrainMovementScript::awake() {
    // The first train to wake keeps the slot; later ones leave it alone.
    if (!Instance) Instance = this;
}

void TrainMovementScript::onDestroy() {
    // A train that does not hold the slot must not clear it for the one that does.
    if (Instance == this) Instance = nullptr;
}

void TrainMovementScript::start() {
    if (!Instance) Instance = this;
    selectedTrainID = GlobalVariables::i_CurrentTrainSelected;
    SetLights(false);
    OpenDoor();  // the train starts at a platform with its doors open
    m_iSpeedLimiterValue = 10;
    // These boxes stay off until dismantleAllTrainProperties switches them on for the wreck.
    for (auto* o : DummyColliders)
        if (auto* box = o ? o->getComponent<engine::BoxCollider>() : nullptr) box->setEnabled(false);
}

void TrainMovementScript::lateUpdate() {
    const eGAME_STATE state = GlobalVariables::mGameState;

    // Two constraint regimes for the engine: held at its height while it drives,
    // free while the level holds it still or has ended.
    const bool driving = state == eGAME_STATE::GamePlay || state == eGAME_STATE::Pause ||
                         state == eGAME_STATE::Instruction;
    const bool holding = state == eGAME_STATE::InitialDelay || state == eGAME_STATE::LevelComplete ||
                         state == eGAME_STATE::LevelFailed || state == eGAME_STATE::Station ||
                         state == eGAME_STATE::ExitPopUp || state == eGAME_STATE::Rate;
    // ISKinematic only remembers which regime is in force, so constraints are written on a change
    // and not each frame. Those lifted elsewhere, as for a jump, stay lifted until the next
    // change. A state in neither list alters nothing.
    if (ISKinematic && driving) {
        ISKinematic = false;
        if (_EngineRigidBody) _EngineRigidBody->setConstraints(engine::RigidbodyConstraints::FreezePositionY);
    } else if (!ISKinematic && holding) {
        ISKinematic = true;
        if (_EngineRigidBody) _EngineRigidBody->setConstraints(engine::RigidbodyConstraints::None);
    }

    if (state == eGAME_STATE::InitialDelay) {
        for (auto* wheel : _WheelRigidBodys) {
            // The drive value builds up over time, so it is emptied here to make the train start
            // without stored pull.
            _fTrainMoveVelocity = 0.0f;
            if (wheel) wheel->addRelativeTorque(glm::vec3(0.0f));
        }
        return;
    }
    // The first wheel body stands for the speed of the whole train. driveStep and stationStopCheck
    // use it without a test of their own and depend on this one.
    if (_WheelRigidBodys.empty() || !_WheelRigidBodys[0]) return;

    m_fTrainSpeed = SpeedValue(_WheelRigidBodys[0]->velocity());
    driveStep();
    stationStopCheck();
    if (auto* input = engine::Input::of(runtime()); input && input->getKeyDown(engine::Key::Space))
        dismantleAllTrainProperties();
}

void TrainMovementScript::driveStep() {
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    LevelHooks* level = LevelHooks::Instance;
    ISBreak = level && level->IsBreak();
    const float demand = level ? level->DiffInSpeed() : 0.0f;
    const int direction = level ? level->TrainDirection() : 1;
    const float dt = runtime().clock().deltaTime();
    if (ISBreak) {
        // When the brake is let go, the drive value climbs again from here, not from the pull it
        // had before braking. The growing resistance of a braked wheel comes from
        // TrainWheelsScript, through drag.
        _fTrainMoveVelocity = -5.0f;
    } else if (direction == 1) {
        const float speed = glm::length(_WheelRigidBodys[0]->velocity());
        fTrainMaximumTorque = GovernedDrive(demand, speed, mf_TopSpeed, _iConstantForMoveVelocity);
        // Easing off takes effect at once; loading up takes a moment.
        dragSpeed = fTrainMaximumTorque < _fTrainMoveVelocity ? kDriveRelease : kDriveResponse;
        // Closes a share of the gap each frame: at 0.02 s that is 4 % when loading up and 20 %
        // when easing off. The clamp stops a long frame from overshooting the target.
        _fTrainMoveVelocity += (fTrainMaximumTorque - _fTrainMoveVelocity) * std::clamp(dragSpeed * dt, 0.0f, 1.0f);
    } else {
        // Without the brake, a direction other than 1 gives the wheels no torque and leaves the
        // drive value as it was.
        return;
    }
    const float torque = ISBreak ? -5.0f : _fTrainMoveVelocity * 100.0f * static_cast<float>(direction);
    for (auto* wheel : _WheelRigidBodys)
        if (wheel) wheel->addRelativeTorque(glm::vec3(torque, 0.0f, 0.0f));
}

void TrainMovementScript::stationStopCheck() {
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    TrainCollisionHandler* handler = _scrEngineColliderScript;
    if (m_fTrainSpeed > 0.0f || !handler || !handler->mb_IsStationTriggered) return;
    // The speed value already reads 0 below about 2.2 m/s, since |v|² is then under 5, so the true
    // velocity is needed to tell a stop from a slow roll.
    if (glm::length(_WheelRigidBodys[0]->velocity()) > 1.0f) return;
    // Lowering the flag first means that one station trigger reports one stop, although this check
    // runs each frame.
    handler->mb_IsStationTriggered = false;
    if (LevelHooks::Instance) LevelHooks::Instance->OnStationStop();
    handler->DisableCollider();
}

// The moves are relative to where the doors stand. Opening and closing must therefore alternate,
// on the same platform side; opening twice would carry the doors twice as far.
void TrainMovementScript::slideDoors(bool open) {
    const bool left = !LevelHooks::Instance || LevelHooks::Instance->IsStationLeftSide();
    const float x = _fDoorOpenXVal, z = _fDoorOpenZVal;
    auto slide = [&](engine::GameObject* door, glm::vec3 by) {
        if (door) runtime().tweens().moveLocal(*door, by, doorOpenTimer).relative();
    };
    // Doors slide out and along the car; closing runs the same moves backwards.
    const float s = open ? 1.0f : -1.0f;
    for (auto& car : _CompartmentDoors) {
        if (left) {
            // Both doors of a side move out by the same x and part along z in opposite directions.
            slide(car._DoorLF, s * glm::vec3(-x, 0.0f, z));
            slide(car._DoorLB, s * glm::vec3(-x, 0.0f, -z));
        } else {
            slide(car._DoorRF, s * glm::vec3(x, 0.0f, z));
            slide(car._DoorRB, s * glm::vec3(x, 0.0f, -z));
        }
    }
}

void TrainMovementScript::OpenDoor() { slideDoors(true); }
void TrainMovementScript::CloseDoor() { slideDoors(false); }

void TrainMovementScript::SetLights(bool isVisible) {
    for (auto* light : _TrainLights)
        if (light) light->setEnabled(isVisible);
}

// The wait comes before each joint, so with four joints the first goes after 0.25 s and the last
// after 1 s. An empty entry still takes its turn.
engine::Routine TrainMovementScript::releaseJoints() {
    for (auto* joint : MyJoints) {
        co_await engine::WaitForSeconds{0.25f};
        if (joint) joint->setActive(false);
    }
}

void TrainMovementScript::dismantleAllTrainProperties() {
    // Runs alongside the rest of this method, so the blasts below go off before the first joint is
    // released.
    runtime().scheduler().start(this, releaseJoints());
    LevelHooks* level = LevelHooks::Instance;
    if (level) level->StartCameraShake();
    for (auto* body : RigidsForDismantle)
        if (body) body->gameObject().setActive(false);

    auto& random = runtime().random();
    const glm::vec3 centre = transform().position();
    if (MyEngine)
        if (auto* body = MyEngine->getComponent<engine::Rigidbody>())
            body->addExplosionForce(random.range(500000.0f, 1000000.0f), centre, 5005.0f);
    for (auto* car : MyCompartments) {
        if (!car) continue;
        if (auto* body = car->getComponent<engine::Rigidbody>())
            body->addExplosionForce(random.range(500000.0f, 1000000.0f), centre, 5005.0f);
        if (level) level->SpawnExplosionEffect(*car);
    }
    if (level) level->PlayExplosionSound();
    for (auto* o : DummyColliders)
        if (auto* box = o ? o->getComponent<engine::BoxCollider>() : nullptr) box->setEnabled(true);
    for (auto* blast : BlastingObjects)
        if (blast) blast->BlastThisObject();
    for (auto* parent : ThrowingObjects) {
        if (!parent) continue;
        // Looks at direct children only; a BlastObject deeper in the tree is not thrown.
        for (std::size_t i = 0; i < parent->childCount(); ++i)
            if (auto* thrown = parent->child(i).getComponent<BlastObject>()) thrown->ThrowThisObject();
    }
    runtime().scheduler().invoke(this, "setSlowMotion", 1.0f, [this] { setSlowMotion(); });
    // The level is looked up again when the call fires, because it may have gone in the seven
    // seconds between.
    runtime().scheduler().invoke(this, "OnLevelCompleted", 7.0f, [] {
        if (LevelHooks::Instance) LevelHooks::Instance->OnLevelCompleted();
    });
}

// Queues its own undoing, so a caller need not restore the time scale.
void TrainMovementScript::setSlowMotion() {
    runtime().clock().setTimeScale(0.4f);
    runtime().scheduler().invoke(this, "resetTimeScale", 1.0f, [this] { resetTimeScale(); });
}

void TrainMovementScript::resetTimeScale() { runtime().clock().setTimeScale(1.0f); }

void TrainMovementScript::DisableSomeConstraintsForJump() {
    auto lift = [](engine::Rigidbody* body) {
        if (body) body->setConstraints(engine::RigidbodyConstraints::None);
    };
    for (auto* body : RigidsForDismantle) lift(body);
    for (auto* joint : MyJoints)
        if (joint) lift(joint->getComponent<engine::Rigidbody>());
    if (MyEngine) lift(MyEngine->getComponent<engine::Rigidbody>());
}

void TrainMovementScript::OnCollisionDisableLimits() {
    for (auto* body : _rigidBodiesToRemoveConsrtrain)
        if (body) body->setConstraints(engine::RigidbodyConstraints::None);
}

void TrainMovementScript::GetMyJointsRemove() {
    GlobalVariables::mCameraMode = e_CAMERA_MODE::CrashView;
    // Removes the hinge itself and keeps its object, whereas releaseJoints switches the whole
    // object off.
    for (auto* joint : MyJoints)
        if (auto* hinge = joint ? joint->getComponent<engine::HingeJoint>() : nullptr) runtime().destroy(*hinge);
    const glm::vec3 centre = transform().position();
    for (auto* car : MyCompartments)
        if (auto* body = car ? car->getComponent<engine::Rigidbody>() : nullptr)
            body->addExplosionForce(8000.0f, centre, 550.0f);
    if (_EngineRigidBody) {
        _EngineRigidBody->setDrag(10.0f);
        _EngineRigidBody->setMass(50.0f);
    }
    if (MyEngine)
        if (auto* script = MyEngine->getComponentInParent<TrainMovementScript>()) script->setEnabled(false);
    if (_TrainDummy) {
        // Adds a body on each call, so this method is meant to run once per train.
        currentRb = &_TrainDummy->addComponent<engine::Rigidbody>();
        currentRb->setMass(100.0f);
        currentRb->setDrag(50.0f);
    }
    runtime().scheduler().invoke(this, "SteadyBogie", 3.0f, [this] { SteadyBogie(); });
    _fTrainMoveVelocity = 0.0f;
    // Kinematic bodies ignore forces and torques, so the wheels can no longer drive the wreck.
    for (auto* wheel : _WheelRigidBodys)
        if (wheel) wheel->setIsKinematic(true);
}
