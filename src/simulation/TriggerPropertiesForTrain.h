#pragma once

#include "engine/core/Component.h"
#include "state/GameEnums.h"

// What kind of place a trackside trigger volume marks, and its parameters.
class TriggerPropertiesForTrain : public engine::Component {
public:
    eTRIGGER_STATE mTriggerState = eTRIGGER_STATE::None;
    int SpeedLimit = 0;
    eDIRECTION_TO_CHANGE mDirection = eDIRECTION_TO_CHANGE::None;
    bool mb_IsFakeDirectionAvalaiable = false;
    eDIRECTION_TO_CHANGE mFakeDirection = eDIRECTION_TO_CHANGE::None;
};
