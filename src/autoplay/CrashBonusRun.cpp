#include "autoplay/CrashBonusRun.h"

#include "engine/core/GameObject.h"
#include "simulation/TriggerPropertiesForTrain.h"

bool CrashBonusRun::skipStation(const std::vector<const TriggerPropertiesForTrain*>& volumes, int stopsLeft) {
    if (!going_) {
        if (stopsLeft != 1) return false;
        for (const auto* v : volumes)
            if (v && v->gameObject().compareTag("DestroyJoints") && v->gameObject().activeInHierarchy()) wreck_ = v;
        going_ = wreck_ != nullptr;
    }
    return going_;
}

bool CrashBonusRun::endedInWreck() const {
    // The wreck place gives up its tag once the train has broken up in it.
    return going_ && wreck_ && !wreck_->gameObject().compareTag("DestroyJoints");
}
