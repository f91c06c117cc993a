/*
 * Checks two kinds of volume that speak to the level rather than to the train: those that show a
 * tutorial instruction and those that switch to a static camera. The handler is called by hand
 * with a volume's box, and it reports to a level that records the calls it receives. Tests then
 * compare those records, and whether the box is still enabled, which tells if the volume has been
 * used up. The runtime is never ticked here, so what is checked happens inside the enter or exit
 * call.
 */
#include <gtest/gtest.h>

#include <optional>

#include "TrainTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "simulation/InstructionTriggerScript.h"
#include "simulation/TrainCollisionHandler.h"
#include "simulation/TrainStaticCamera.h"
#include "simulation/TriggerPropertiesForTrain.h"

namespace {

using I = e_INSTRUCTION_STATE;
using T = e_INSTRUCTION_TRIGGER;

// The level side of the trackside volumes that teach and that switch the camera.
struct WatchingLevel : FakeLevel {
    std::vector<I> instructions;
    int cameraEntries = 0, cameraExits = 0;
    engine::Transform* cameraPoint = nullptr;
    void SetInstructionVisibleOnTrigger(I s) override { instructions.push_back(s); }
    void OnStaticCameraEntry(engine::Transform* point) override {
        ++cameraEntries;
        cameraPoint = point;
    }
    void OnStaticCameraExit() override { ++cameraExits; }
};

struct EngineAndVolumes {
    TrainWorld w;
    WatchingLevel level;
    // The initialiser uses w, so w has to stay declared above it: members are initialised in the
    // order of their declaration. The level also exists by the time the handler is added.
    TrainCollisionHandler& handler = [this]() -> TrainCollisionHandler& {
        auto& h = w.runtime.createObject("Engine").addComponent<TrainCollisionHandler>();
        h.IsEngine = true;
        return h;
    }();
    engine::BoxCollider& volume(const std::string& name) {
        auto& box = w.runtime.createObject(name).addComponent<engine::BoxCollider>();
        box.setIsTrigger(true);
        return box;
    }
    engine::BoxCollider& tutorial(T kind) {
        auto& box = volume("Tutorial");
        box.gameObject().addComponent<InstructionTriggerScript>().mTriggerState = kind;
        return box;
    }
};

TEST(TutorialVolume, EachKindShowsItsInstructionOnceAndOnlyTheSpeedKindIsRemembered) {
    struct Case {
        T kind;
        std::optional<I> shown;
    };
    // SpeedTrigger is first, so the rows after it also show that the remembered trigger does not
    // last into the next fixture. The value 42 matches no named kind and has to behave like
    // NoTrigger: nothing shown and the box left enabled.
    const Case cases[] = {{T::SpeedTrigger, I::SpeedLimit},
                          {T::ChangeDirectionLeft_Trigger, I::ChangeDirection_Left},
                          {T::ChangeDirectionRight_Trigger, I::ChangeDirection_Right},
                          {T::HornTrigger, I::Horn},
                          {T::StationStopTrigger, I::Break},
                          {T::AITrainSignalTrigger, I::Signals},
                          {T::NoTrigger, std::nullopt},
                          {static_cast<T>(42), std::nullopt}};
    for (const auto& c : cases) {
        EngineAndVolumes f;
        auto& box = f.tutorial(c.kind);
        f.handler.onTriggerEnter(box);
        const auto label = static_cast<int>(c.kind);
        if (c.shown) {
            EXPECT_EQ(f.level.instructions, std::vector<I>{*c.shown}) << label;
            EXPECT_FALSE(box.enabled()) << label << ": a tutorial volume teaches once";
        } else {
            EXPECT_TRUE(f.level.instructions.empty()) << label;
            EXPECT_TRUE(box.enabled()) << label << ": stays armed";
        }
        EXPECT_EQ(GlobalVariables::mInsTrigger, c.kind == T::SpeedTrigger ? T::SpeedTrigger : T::NoTrigger) << label;
    }
}

TEST(TutorialVolume, OnlyTheEngineReactsAndADescriptionTakesPrecedence) {
    EngineAndVolumes f;
    auto& car = f.w.runtime.createObject("Car").addComponent<TrainCollisionHandler>();
    auto& box = f.tutorial(T::HornTrigger);
    // The car's IsEngine is left at its default. The box must survive this call enabled, because
    // the same volume is used again for the engine below.
    car.onTriggerEnter(box);
    EXPECT_TRUE(f.level.instructions.empty());
    EXPECT_TRUE(box.enabled());

    // A volume that describes a trackside place is that place, not a lesson.
    box.gameObject().addComponent<TriggerPropertiesForTrain>().mTriggerState = eTRIGGER_STATE::None;
    f.handler.onTriggerEnter(box);
    EXPECT_TRUE(f.level.instructions.empty());
    EXPECT_TRUE(box.enabled());
}

TEST(StaticCameraZone, EntryWithAndWithoutACameraPointAndTheExit) {
    EngineAndVolumes f;
    auto& point = f.w.runtime.createObject("CameraPoint");
    auto& entry = f.volume("Entry");
    entry.gameObject().addComponent<TriggerPropertiesForTrain>().mTriggerState = eTRIGGER_STATE::StaticCameraEntry;
    auto& shot = entry.gameObject().addComponent<TrainStaticCamera>();

    shot._staticCameraTransform = &point;
    f.handler.onTriggerEnter(entry);
    EXPECT_EQ(f.level.cameraEntries, 1);
    EXPECT_EQ(f.level.cameraPoint, &point.transform());

    // The entry is still reported, with a null point. As cameraPoint held an address from the
    // first entry, finding null here shows that the second call really replaced it.
    shot._staticCameraTransform = nullptr;  // the cab view
    f.handler.onTriggerEnter(entry);
    EXPECT_EQ(f.level.cameraEntries, 2);
    EXPECT_EQ(f.level.cameraPoint, nullptr);

    auto& bare = f.volume("BareEntry");
    bare.gameObject().addComponent<TriggerPropertiesForTrain>().mTriggerState = eTRIGGER_STATE::StaticCameraEntry;
    f.handler.onTriggerEnter(bare);
    EXPECT_EQ(f.level.cameraEntries, 2) << "an entry without a TrainStaticCamera does nothing";

    auto& exit = f.volume("Exit");
    exit.gameObject().addComponent<TriggerPropertiesForTrain>().mTriggerState = eTRIGGER_STATE::StaticCameraExit;
    f.handler.onTriggerEnter(exit);
    // Both events are sent so that the count of 1 also rules out a second report on leaving.
    f.handler.onTriggerExit(exit);
    EXPECT_EQ(f.level.cameraExits, 1) << "on entering the exit volume only";
}

}  // namespace
