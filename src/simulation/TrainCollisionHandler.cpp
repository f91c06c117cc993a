/*
 * Turns the trackside volumes the engine passes through into calls on the train, the level and the
 * objects at that place. An entered volume is first checked for its tag, then for a
 * TriggerPropertiesForTrain whose state picks the reaction; one without it may still hold a
 * tutorial step. Leaving matters only for horn zones and station stops. The station's collider and
 * flag are kept from entry to exit, so that the right stop can be closed. The level may be absent,
 * in which case its calls are skipped.
 */
#include "simulation/TrainCollisionHandler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "simulation/InstructionTriggerScript.h"
#include "simulation/LevelHooks.h"
#include "simulation/OnTriggerFunctionalities.h"
#include "simulation/TrainMovementScript.h"
#include "simulation/TrainSignalController.h"
#include "simulation/TrainStaticCamera.h"
#include "simulation/TriggerPropertiesForTrain.h"

void TrainCollisionHandler::start() { mee = this; }

void TrainCollisionHandler::onDestroy() {
    // Only the handler `mee` points to clears it, so destroying an older one does not lose a newer
    // one.
    if (mee == this) mee = nullptr;
}

void TrainCollisionHandler::onTriggerEnter(engine::Collider& other) {
    // Cars behind the engine pass the same volumes; only the engine reads them.
    if (!IsEngine) return;
    // Runs before the component check, as a tagged volume needs no TriggerPropertiesForTrain to
    // work.
    enterTaggedVolume(other.gameObject());
    _TriggerScript = other.gameObject().getComponent<TriggerPropertiesForTrain>();
    if (!_TriggerScript) {
        if (const auto* tutorial = other.gameObject().getComponent<InstructionTriggerScript>())
            tutorial->OnEngineEnter(other);
        return;
    }
    enterVolume(*_TriggerScript, other);
}

void TrainCollisionHandler::onTriggerExit(engine::Collider& other) {
    if (!IsEngine) return;
    // Read again from the volume being left: another may have been entered since, and the field
    // would still point to that one.
    _TriggerScript = other.gameObject().getComponent<TriggerPropertiesForTrain>();
    if (!_TriggerScript) return;
    exitVolume(*_TriggerScript, other);
}

// Reactions that concern the place itself, such as gates, signals and traffic, work without a
// level.
void TrainCollisionHandler::enterVolume(TriggerPropertiesForTrain& volume, engine::Collider& other) {
    LevelHooks* level = LevelHooks::Instance;
    engine::GameObject& place = other.gameObject();
    switch (volume.mTriggerState) {
        case eTRIGGER_STATE::SpeedLimiter:
            if (auto* train = MyTrain ? MyTrain->getComponent<TrainMovementScript>() : nullptr)
                train->m_iSpeedLimiterValue = volume.SpeedLimit;
            break;
        case eTRIGGER_STATE::Horn:
            if (level) level->OnResetHornBool(true);
            break;
        case eTRIGGER_STATE::HornGateClose:
            // The gates close once, however often the engine passes.
            if (auto* gates = place.getComponent<OnTriggerFunctionalities>()) {
                // The latch is the state on the gates' own component, not the volume's, which
                // stays HornGateClose. A second pass thus still reaches this case but finds None
                // and does nothing.
                if (gates->mTriggerState == eTRIGGER_STATE::HornGateClose) gates->OnHornTriggerEnter();
                gates->mTriggerState = eTRIGGER_STATE::None;
            }
            break;
        case eTRIGGER_STATE::DirectionChangeEnable:
            if (level) level->ResetDirectionChangeValue(volume.ExpectedSwipe());
            break;
        case eTRIGGER_STATE::StationStop:
            // Remembered so that exitVolume and DisableCollider act on this very station.
            _cCollider = &other;
            mb_IsStationTriggered = true;
            break;
        case eTRIGGER_STATE::DirectionChangeDisable:
            // A train backing out through the volume keeps the window open.
            if (level && level->TrainDirection() == 1) level->ResetDirectionChangeValue(eDIRECTION_TO_CHANGE::None);
            break;
        case eTRIGGER_STATE::TrainSignalAlert:
            if (auto* signal = place.getComponent<TrainSignalController>()) signal->SetSignaltoRed();
            // A signal turns red once.
            if (auto* box = place.getComponent<engine::BoxCollider>()) box->setEnabled(false);
            break;
        case eTRIGGER_STATE::TrainSignalAlertExit:
            if (level) level->OnSignalBroke();
            break;
        case eTRIGGER_STATE::LeftTrainStationTrigger:
        case eTRIGGER_STATE::RightTrainStationTrigger:
            // Both station sides share this call: true for the left, false for the right.
            if (level) level->SetStationLeftSide(volume.mTriggerState == eTRIGGER_STATE::LeftTrainStationTrigger);
            break;
        case eTRIGGER_STATE::AITrainStart:
        case eTRIGGER_STATE::AICarStart:
            startTraffic(place);
            break;
        case eTRIGGER_STATE::StaticCameraEntry:
            // A shot without a camera transform still reaches the level, with null for the place.
            if (const auto* shot = place.getComponent<TrainStaticCamera>(); shot && level)
                level->OnStaticCameraEntry(shot->_staticCameraTransform ? &shot->_staticCameraTransform->transform()
                                                                        : nullptr);
            break;
        case eTRIGGER_STATE::StaticCameraExit:
            if (level) level->OnStaticCameraExit();
            break;
        case eTRIGGER_STATE::None:
            break;
    }
}

void TrainCollisionHandler::exitVolume(TriggerPropertiesForTrain& volume, engine::Collider& other) {
    switch (volume.mTriggerState) {
        case eTRIGGER_STATE::Horn:
            // Leaving silent costs XP; the zone is done with either way.
            if (LevelHooks::Instance) LevelHooks::Instance->OnResetHornBool(false);
            // Switches off the whole object, so the zone cannot be entered a second time.
            other.gameObject().setActive(false);
            break;
        case eTRIGGER_STATE::StationStop:
            // Leaving without stopping closes that station for this run.
            if (&other == _cCollider) {
                // Only the stop entered last is closed; leaving another one leaves its collider
                // on.
                other.setEnabled(false);
                _cCollider = nullptr;
            }
            mb_IsStationTriggered = false;
            break;
        default:
            break;
    }
}

// Does nothing while no stop has been entered, as the pointer is then null.
void TrainCollisionHandler::DisableCollider() {
    if (_cCollider) _cCollider->setEnabled(false);
}
