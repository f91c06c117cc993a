/*
 * Starts the traffic tied to one start volume; when a train is set, the road vehicles are ignored.
 */
#include "simulation/TrainAIEnableOnTrigger.h"

#include "engine/paths/PathMover.h"
#include "simulation/AIWayPointMovement.h"

void TrainAIEnableOnTrigger::OnTriggerToEnableAIMovement() {
    if (_TrainAIScript) {
        _TrainAIScript->mb_IsStart = true;
        return;
    }
    for (auto* mover : _CarsAIScript)
        if (mover) mover->startMoving();
}
