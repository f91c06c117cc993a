#include <gtest/gtest.h>

#include <algorithm>

#include "LevelTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "simulation/TrainCollisionHandler.h"

namespace {

int submittedScores(const RecordingServices& s) {
    return static_cast<int>(std::count(s.calls.begin(), s.calls.end(), LevelServices::ExternalCall::SubmitScore));
}

TEST(ObstacleCrash, LosesTheLevelWithTheCrashTitleOnceAfterTheImpact) {
    LevelOptions o;
    o.withTrain = true;
    LevelWorld w(o);
    w.play();
    ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    // A buffer that slides into the standing engine's front (at z = 150).
    auto& buffer = w.runtime.scene().createObject("Buffer");
    buffer.setTag("Obstacle");
    buffer.transform().setPosition({0.0f, 1.5f, 153.0f});
    buffer.addComponent<engine::BoxCollider>().setSize({4.0f, 3.0f, 1.0f});
    for (int i = 0; i < 40 && !buffer.getComponent<engine::Rigidbody>(); ++i) {
        buffer.transform().translate({0.0f, 0.0f, -0.1f});
        w.tick();
    }
    ASSERT_NE(buffer.getComponent<engine::Rigidbody>(), nullptr) << "the engine never met the buffer";
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    EXPECT_FALSE(w.gm->mb_isCrashed);
    EXPECT_FALSE(w.pageObj->activeSelf());
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::CrashView);

    w.run(TrainCollisionHandler::kCrashFailDelay + 0.1f);
    EXPECT_TRUE(w.gm->mb_isCrashed);
    EXPECT_TRUE(w.pageObj->activeSelf());
    EXPECT_EQ(w.title->text(), "Crashed !");
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelFailed);
    EXPECT_EQ(submittedScores(w.services), 1);
    EXPECT_EQ(w.prefs.getInt("CoinsAvalaibleInGame"), 0);  // a wreck books no star coins

    w.run(5.0f);
    EXPECT_EQ(submittedScores(w.services), 1);
    EXPECT_TRUE(w.gm->mb_isCrashed);
}

}  // namespace

namespace {

// A break-up ends the level as completed seven seconds on; a clock that runs out in
// between must not turn it into a lost level.
TEST(BreakUp, TheLevelClockCannotFailALevelThatIsBreakingUp) {
    LevelOptions o;
    o.withTrain = true;
    o.timeInSec = {3, 3, 3};
    LevelWorld w(o);
    w.play();
    w.clock->UpdateTime(3);
    w.clock->isStartUpdate = true;  // the clock runs, as it does once the level is under way
    auto& place = w.runtime.scene().createObject("WreckPlace");
    place.setTag("DestroyJoints");
    addTriggerBox(place);
    auto* handler = w.gm->Train()->_scrEngineColliderScript;
    ASSERT_NE(handler, nullptr);
    handler->onTriggerEnter(*place.getComponent<engine::BoxCollider>());
    w.run(10.0f);  // seven seconds of game time, a second of it in slow motion
    EXPECT_TRUE(w.pageObj->activeSelf());
    EXPECT_NE(GlobalVariables::mGameState, eGAME_STATE::LevelFailed);
    EXPECT_FALSE(w.gm->mb_isCrashed);
    EXPECT_EQ(GlobalVariables::bonusCash, 500);
}

}  // namespace
