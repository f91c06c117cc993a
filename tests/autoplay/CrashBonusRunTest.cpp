#include <gtest/gtest.h>

#include "autoplay/CrashBonusRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "simulation/TriggerPropertiesForTrain.h"

namespace {

struct Volumes {
    const TriggerPropertiesForTrain* add(const std::string& name, const std::string& tag) {
        auto& o = runtime.scene().createObject(name);
        o.setTag(tag);
        list.push_back(&o.addComponent<TriggerPropertiesForTrain>());
        return list.back();
    }
    engine::Runtime runtime;
    std::vector<const TriggerPropertiesForTrain*> list;
};

TEST(CrashBonusRun, RunsThroughTheLastStationOnlyWhereAWreckPlaceEndsTheLine) {
    Volumes v;
    v.add("Stop", "Untagged");
    CrashBonusRun plain;
    EXPECT_FALSE(plain.skipStation(v.list, 1));  // a buffer stop: stop at the last station

    const auto* wreck = v.add("WreckPlace", "DestroyJoints");
    CrashBonusRun run;
    EXPECT_FALSE(run.skipStation(v.list, 3));
    EXPECT_FALSE(run.skipStation(v.list, 2));
    EXPECT_TRUE(run.skipStation(v.list, 1));
    EXPECT_FALSE(run.endedInWreck());
    // The break-up takes the place's tag: the level ended where the driver meant it to.
    wreck->gameObject().setTag("Untagged");
    EXPECT_TRUE(run.skipStation(v.list, 1));
    EXPECT_TRUE(run.endedInWreck());

    // A level that ended otherwise (the last station served) did not end in the wreck.
    CrashBonusRun served;
    EXPECT_FALSE(served.endedInWreck());
    run.reset();
    EXPECT_FALSE(run.endedInWreck());
}

}  // namespace
