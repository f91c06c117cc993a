#include <gtest/gtest.h>

#include "autoplay/CrashBonusRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "simulation/TriggerPropertiesForTrain.h"

namespace {

struct Volumes {
    const TriggerPropertiesForTrain* add(const std::string& name, const std::string& tag, glm::vec3 at) {
        auto& o = runtime.scene().createObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        list.push_back(&o.addComponent<TriggerPropertiesForTrain>());
        return list.back();
    }
    engine::Runtime runtime;
    std::vector<const TriggerPropertiesForTrain*> list;
};

// The train 120 m short of the wreck place with the last station ahead: 120 / 6 + 8 =
// 28 s are needed.
CrashBonusRun::Situation approaching(int stopsLeft, float secondsLeft) {
    return {stopsLeft, true, glm::vec3(0.0f), secondsLeft};
}

TEST(CrashBonusRun, RunsThroughTheLastStationOnlyWhereAWreckPlaceEndsTheLineAndTheClockAllows) {
    Volumes v;
    v.add("Stop", "Untagged", {0, 0, 60});
    CrashBonusRun plain;
    EXPECT_FALSE(plain.skipStation(v.list, approaching(1, 60.0f)));  // a buffer stop: stop there

    const auto* wreck = v.add("WreckPlace", "DestroyJoints", {0, 0, 120});
    CrashBonusRun run;
    EXPECT_FALSE(run.skipStation(v.list, approaching(2, 60.0f)));  // not the last station yet
    EXPECT_TRUE(run.skipStation(v.list, approaching(1, 60.0f)));
    EXPECT_FALSE(run.skipStation(v.list, approaching(1, 27.0f)));  // the clock runs short: stop after all
    EXPECT_TRUE(run.skipStation(v.list, approaching(1, 29.0f)));
    // Past the platform the choice stands, whatever the clock says now.
    EXPECT_TRUE(run.skipStation(v.list, {1, false, glm::vec3(0, 0, 100), 1.0f}));
    EXPECT_FALSE(run.endedInWreck());
    // The break-up takes the place's tag: the level ended where the driver meant it to.
    wreck->gameObject().setTag("Untagged");
    EXPECT_TRUE(run.endedInWreck());

    // Stopped at the station instead: that level did not end in the wreck.
    CrashBonusRun stopped;
    EXPECT_FALSE(stopped.skipStation(v.list, approaching(1, 10.0f)));
    EXPECT_FALSE(stopped.skipStation(v.list, {1, false, glm::vec3(0.0f), 10.0f}));
    EXPECT_FALSE(stopped.endedInWreck());
    run.reset();
    EXPECT_FALSE(run.endedInWreck());
}

}  // namespace
