#pragma once

#include "engine/core/Component.h"
#include "state/GameEnums.h"

// What kind of place a trackside trigger volume marks, and its parameters.
class TriggerPropertiesForTrain : public engine::Component {
public:
    static constexpr float kSwitchWindowRadius = 1.5f;

    eTRIGGER_STATE mTriggerState = eTRIGGER_STATE::None;
    int SpeedLimit = 0;
    eDIRECTION_TO_CHANGE mDirection = eDIRECTION_TO_CHANGE::None;
    bool mb_IsFakeDirectionAvalaiable = false;
    eDIRECTION_TO_CHANGE mFakeDirection = eDIRECTION_TO_CHANGE::None;

    // A switch window laid as a box becomes a small ball around its object, so the
    // window opens at one point of the line however the box was sized.
    void start() override;

    // The swipe this window asks of the driver.
    eDIRECTION_TO_CHANGE ExpectedSwipe() const { return mb_IsFakeDirectionAvalaiable ? mFakeDirection : mDirection; }
};
