/*
 * Remembers at awake where a train's camera place stands, so that a reset can undo any later
 * dragging of it.
 */
#include "selection/SelectionTrainScript.h"

#include "engine/core/GameObject.h"

void SelectionTrainScript::awake() {
    if (TrainFrontViewCameraPos) _startPos = TrainFrontViewCameraPos->transform().localPosition();
    _startRotation = transform().rotation();
}

void SelectionTrainScript::ResetCameraPosition() {
    if (TrainFrontViewCameraPos) TrainFrontViewCameraPos->transform().setLocalPosition(_startPos);
}
