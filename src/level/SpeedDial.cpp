/*
 * On each update, reads the train's speed and limit, turns needle and limit mark through the same
 * AngleFor mapping, and recolours the dial when over the limit. With no train the needle rests at
 * zero and the mark is hidden.
 */
#include "level/SpeedDial.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "simulation/TrainMovementScript.h"

float SpeedDial::AngleFor(float speed, float top, float sweep) {
    // With top 120 and sweep 240, speed 0 gives 120 degrees, 60 gives 0 and 150 is held at -120.
    const float t = top > 0.0f ? std::clamp(speed / top, 0.0f, 1.0f) : 0.0f;
    return sweep * 0.5f - sweep * t;
}

void SpeedDial::update() {
    const TrainMovementScript* train = TrainMovementScript::Instance;
    const float speed = train ? train->m_fTrainSpeed : 0.0f;
    const int limit = train ? train->m_iSpeedLimiterValue : 0;
    if (_Needle) _Needle->transform().setLocalEulerAngles({0.0f, 0.0f, AngleFor(speed, top, sweep)});
    if (_LimitMark) {
        _LimitMark->transform().setLocalEulerAngles({0.0f, 0.0f, AngleFor(static_cast<float>(limit), top, sweep)});
        _LimitMark->setActive(train != nullptr);
    }
    // The same test the warning line and the scoring use: over, not at, the limit.
    over_ = train && speed > static_cast<float>(limit);
    if (_Figure) _Figure->setColor(over_ ? over : normal);
    if (_NeedleImage) _NeedleImage->setColor(over_ ? over : normal);
    if (_Face) _Face->setSprite(over_ ? faceOver : faceNormal);
}
