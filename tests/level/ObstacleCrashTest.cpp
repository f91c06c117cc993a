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
