#include "simulation/TrainCollisionHandler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "simulation/LevelHooks.h"
#include "simulation/TrainMovementScript.h"
#include "simulation/TriggerPropertiesForTrain.h"

void TrainCollisionHandler::start() { mee = this; }

void TrainCollisionHandler::onDestroy() {
    if (mee == this) mee = nullptr;
}

void TrainCollisionHandler::onTriggerEnter(engine::Collider& other) {
    if (!IsEngine) return;
    enterTaggedVolume(other.gameObject());
    _TriggerScript = other.gameObject().getComponent<TriggerPropertiesForTrain>();
    if (!_TriggerScript) return;
    switch (_TriggerScript->mTriggerState) {
        case eTRIGGER_STATE::SpeedLimiter:
            if (auto* train = MyTrain ? MyTrain->getComponent<TrainMovementScript>() : nullptr)
                train->m_iSpeedLimiterValue = _TriggerScript->SpeedLimit;
            break;
        case eTRIGGER_STATE::StationStop:
            _cCollider = &other;
            mb_IsStationTriggered = true;
            break;
        case eTRIGGER_STATE::Horn:
            if (LevelHooks::Instance) LevelHooks::Instance->OnResetHornBool(true);
            break;
        case eTRIGGER_STATE::LeftTrainStationTrigger:
        case eTRIGGER_STATE::RightTrainStationTrigger:
            if (LevelHooks::Instance)
                LevelHooks::Instance->SetStationLeftSide(_TriggerScript->mTriggerState ==
                                                         eTRIGGER_STATE::LeftTrainStationTrigger);
            break;
        case eTRIGGER_STATE::AITrainStart:
        case eTRIGGER_STATE::AICarStart:
            startTraffic(other.gameObject());
            break;
        default:
            break;
    }
}

void TrainCollisionHandler::onTriggerExit(engine::Collider& other) {
    if (!IsEngine) return;
    _TriggerScript = other.gameObject().getComponent<TriggerPropertiesForTrain>();
    if (!_TriggerScript) return;
    if (_TriggerScript->mTriggerState == eTRIGGER_STATE::Horn) {
        // Leaving silent costs XP; the zone is done with either way.
        if (LevelHooks::Instance) LevelHooks::Instance->OnResetHornBool(false);
        other.gameObject().setActive(false);
    } else if (_TriggerScript->mTriggerState == eTRIGGER_STATE::StationStop) {
        // Leaving without stopping closes that station for this run.
        if (&other == _cCollider) {
            other.setEnabled(false);
            _cCollider = nullptr;
        }
        mb_IsStationTriggered = false;
    }
}

void TrainCollisionHandler::DisableCollider() {
    if (_cCollider) _cCollider->setEnabled(false);
}
