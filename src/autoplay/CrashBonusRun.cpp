#include "autoplay/CrashBonusRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "simulation/TriggerPropertiesForTrain.h"

bool CrashBonusRun::skipStation(const std::vector<const TriggerPropertiesForTrain*>& volumes, const Situation& now) {
    if (committed_) return going_;
    if (now.stopsLeft != 1) return false;
    if (!wreck_)
        for (const auto* v : volumes)
            if (v && v->gameObject().compareTag("DestroyJoints") && v->gameObject().activeInHierarchy()) wreck_ = v;
    if (!wreck_) return false;
    if (!now.stationAhead) {
        // Past the platform (or it was never seen): whatever was chosen stands.
        committed_ = true;
        return going_;
    }
    const float metres = glm::distance(now.train, wreck_->transform().position());
    going_ = now.secondsLeft > metres / kPlannedSpeed + kSpareSeconds;
    return going_;
}

bool CrashBonusRun::endedInWreck() const {
    // The wreck place gives up its tag once the train has broken up in it.
    return going_ && wreck_ && !wreck_->gameObject().compareTag("DestroyJoints");
}
