/*
 * Clears old flags first, so no idle, run or wave outlasts the change.
 */
#include "level/PassengerAnimation.h"

void PassengerAnimation::SetPlainWalk() {
    isIdle = isWalk = isNormalWalk = isRun = isWave = isTalk = isChangeState = false;
    isWalk = true;
    isNormalWalk = true;
    isChangeState = true;
}
