#include <gtest/gtest.h>

#include <string>

#include "LevelSceneRun.h"
#include "engine/paths/WaypointPath.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextureRegistry.h"
#include "simulation/TrafficModels.h"
#include "simulation/TrainMovementScript.h"

namespace {

TrainMovementScript& trainOf(LevelSceneRun& run) { return *run.level().Train(); }

void fullPower(LevelSceneRun& run) { run.level()._gAccelSlider->setValue(run.level()._gAccelSlider->maxValue()); }

// The second level: no lesson on the controls holds the lever back.
constexpr int kPlainLevel = 2;

// Nothing laid over the driving interface sits on a control: a finger on the middle of
// each lands on it.
TEST(LevelReadoutsScene, EveryControlIsOnTopAtItsMiddle) {
    LevelSceneRun run(kPlainLevel);
    ASSERT_TRUE(run.playing());
    for (const char* name : {"Accelerometer", "BreakButton", "Horn", "DirectionChangeSlider", "PauseButton",
                             "CameraButton", "Light"}) {
        engine::GameObject* control = run.shown(name);
        ASSERT_NE(control, nullptr) << name;
        const engine::UiGeometry g = run.ui.geometryOf(*control);
        const auto hits = run.ui.raycast(g.toScreenPoint(g.rect.center()));
        ASSERT_FALSE(hits.empty()) << name;
        bool onIt = false;
        for (const engine::GameObject* o = hits.front().object; o; o = o->parent()) onIt = onIt || o == control;
        EXPECT_TRUE(onIt) << name << " lies under " << hits.front().object->name();
    }
}

// The limit read-out shows the limit in force and changes with it at the sign.
TEST(LevelReadoutsScene, TheLimitReadOutFollowsTheSigns) {
    LevelSceneRun run(kPlainLevel);
    ASSERT_TRUE(run.playing());
    run.tick();
    const int first = trainOf(run).m_iSpeedLimiterValue;
    EXPECT_EQ(run.text("MaxSpeedText"), std::to_string(first));
    fullPower(run);
    ASSERT_TRUE(run.runUntil([&] { return trainOf(run).m_iSpeedLimiterValue != first; }, 60.0f)) << "a sign passed";
    run.tick();
    EXPECT_EQ(run.text("MaxSpeedText"), std::to_string(trainOf(run).m_iSpeedLimiterValue));
}

// The power read-out beside the speed: the lever's setting at once, the bar of the
// engine's pull loading up behind it, and the top speed the setting leads to, named.
TEST(LevelReadoutsScene, ThePowerAskedForShowsOverWhatTheEngineGives) {
    LevelSceneRun run(kPlainLevel, [](engine::Preferences& p) { p.setInt("FirstTimeHelp", 1); });
    ASSERT_TRUE(run.playing());
    run.tick();
    const auto pull = [&] { return run.shown("DriveBar")->getComponent<engine::RectTransform>()->sizeDelta().x; };
    const float track = run.shown("DriveTrack")->getComponent<engine::RectTransform>()->sizeDelta().x;
    EXPECT_EQ(run.text("PowerText"), "POWER 0%");
    EXPECT_EQ(run.text("TargetSpeedText"), "TOP SPEED 0");
    EXPECT_FLOAT_EQ(pull(), 0.0f);
    run.level()._gAccelSlider->setValue(0.5f);
    run.tick();
    EXPECT_EQ(run.text("PowerText"), "POWER 50%");
    EXPECT_LT(pull(), track * 0.5f) << "the engine takes a moment to load up";
    EXPECT_GT(trainOf(run).TargetSpeedValue(), 0);
    EXPECT_EQ(run.text("TargetSpeedText"), "TOP SPEED " + std::to_string(trainOf(run).TargetSpeedValue()));
    run.run(3.0f);
    EXPECT_NEAR(pull(), track * 0.5f, 1.0f) << "and then gives what was asked";
}

// A road vehicle stalled on the line ahead: the bonus counts up on the driving
// interface, the coin pulses, and the vehicle goes up in fire, debris, smoke and a flash.
TEST(LevelReadoutsScene, ABlastCountsUpTheBonusPulsesTheCoinAndExplodes) {
    LevelSceneRun run(kPlainLevel, [](engine::Preferences& p) { p.setInt("FirstTimeHelp", 1); });
    ASSERT_TRUE(run.playing());
    EXPECT_EQ(run.text("BonusCashText"), "0");
    engine::GameObject* engineCar = run.runtime.find("Engine");
    ASSERT_NE(engineCar, nullptr);
    auto& road = run.runtime.createObject("StalledRoad").addComponent<engine::WaypointPath>();
    const glm::vec3 ahead = engineCar->transform().position() + engineCar->transform().forward() * 30.0f;
    road.points = {ahead, ahead};
    engine::GameObject& car = TrafficModels::roadVehicle(road.gameObject(), "StalledCar", road, 0.0f, false, true,
                                                         glm::vec3(0.8f, 0.2f, 0.2f));
    car.transform().setPosition(ahead);
    car.transform().setRotation(engineCar->transform().rotation());
    fullPower(run);

    engine::GameObject* coin = run.shown("CoinsImage");
    ASSERT_NE(coin, nullptr);
    engine::GameObject* blast = nullptr;
    ASSERT_TRUE(run.runUntil([&] { return (blast = car.findChild("ExplosionPaticleVehicles")) != nullptr; }, 30.0f))
        << "the vehicle exploded";
    auto* flash = blast->findChild("Flash")->getComponent<engine::Light>();
    EXPECT_GT(flash->intensity, 1.0f);
    run.run(0.2f);
    for (const char* layer : {"Fireball", "Debris", "Smoke"}) {
        auto* particles = blast->findChild(layer)->getComponent<engine::ParticleSystem>();
        EXPECT_FALSE(particles->particles().empty()) << layer;
    }
    float biggest = 0.0f;
    run.runUntil(
        [&] {
            biggest = std::max(biggest, coin->transform().localScale().x);
            return run.text("BonusCashText") == "250";
        },
        3.0f);
    EXPECT_EQ(run.text("BonusCashText"), "250");
    EXPECT_GT(biggest, 1.0f) << "the coin pulsed";
    EXPECT_FLOAT_EQ(flash->intensity, 0.0f) << "the flash died away";
    run.run(2.0f);
    EXPECT_FLOAT_EQ(coin->transform().localScale().x, 0.8f) << "the coin settles";
}

// Going over the limit says so on the warning line, once each time.
TEST(LevelReadoutsScene, RunningOverTheLimitWarns) {
    LevelSceneRun run(kPlainLevel, [](engine::Preferences& p) { p.setInt("FirstTimeHelp", 1); });
    ASSERT_TRUE(run.playing());
    EXPECT_EQ(run.text("WarningText"), "");
    fullPower(run);
    ASSERT_TRUE(run.runUntil(
        [&] { return trainOf(run).m_fTrainSpeed > static_cast<float>(trainOf(run).m_iSpeedLimiterValue); }, 60.0f));
    run.tick();
    EXPECT_EQ(run.text("WarningText"), "SLOW DOWN! LIMIT " + std::to_string(trainOf(run).m_iSpeedLimiterValue));
}

// The first level ever started shows the help until OK, even over a lesson; never
// again after that.
TEST(LevelReadoutsScene, TheFirstRunHelpShowsOnceUntilOk) {
    LevelSceneRun run(1);
    run.tick();
    ASSERT_TRUE(run.seen("HelpPanel"));
    EXPECT_NE(run.text("HelpText").find("power lever"), std::string::npos);
    EXPECT_EQ(run.prefs.getInt("FirstTimeHelp"), 1);
    ASSERT_TRUE(run.playing());
    run.tick();
    ASSERT_TRUE(run.seen("InsBG")) << "the first level's lesson on the controls is up too";
    // It lies clear of the lesson's OK, which it would otherwise take the taps of.
    const engine::UiRect help = run.ui.screenRectOf(*run.shown("HelpPanel"));
    const engine::UiRect ok = run.ui.screenRectOf(*run.runtime.find("InsOkButton", true));
    EXPECT_TRUE(help.x >= ok.xMax() || ok.x >= help.xMax() || help.y >= ok.yMax() || ok.y >= help.yMax());
    run.touch("HelpOk");
    EXPECT_FALSE(run.seen("HelpPanel"));

    LevelSceneRun again(1, [&](engine::Preferences& p) { p.setInt("FirstTimeHelp", run.prefs.getInt("FirstTimeHelp")); });
    again.tick();
    EXPECT_FALSE(again.seen("HelpPanel"));
}

// The pause panel ends the help: it would lie under the panel's buttons.
TEST(LevelReadoutsScene, PausingPutsTheHelpAway) {
    LevelSceneRun run(kPlainLevel);
    ASSERT_TRUE(run.playing());
    ASSERT_TRUE(run.seen("HelpPanel"));
    run.touch("PauseButton");
    run.run(1.0f);
    EXPECT_FALSE(run.seen("HelpPanel"));
    run.touch("Resume");
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
}

// The pause panel's sound switch shows a speaker picture that exists, and follows the switch.
TEST(LevelReadoutsScene, ThePauseSoundSwitchShowsARealPicture) {
    LevelSceneRun run(kPlainLevel, [](engine::Preferences& p) { p.setInt("FirstTimeHelp", 1); });
    ASSERT_TRUE(run.playing());
    run.touch("PauseButton");
    run.run(1.0f);
    engine::GameObject* sound = run.shown("Sound");
    ASSERT_NE(sound, nullptr);
    auto sprite = [&] { return sound->getComponent<engine::Image>()->sprite(); };
    const std::string before = sprite();
    const auto* entry = engine::TextureRegistry::shared().find(before);
    ASSERT_NE(entry, nullptr) << before;
    EXPECT_FALSE(entry->pixels.empty());
    run.touch("Sound");
    EXPECT_NE(sprite(), before) << "the picture follows the switch";
    EXPECT_NE(engine::TextureRegistry::shared().find(sprite()), nullptr) << sprite();
}

}  // namespace
