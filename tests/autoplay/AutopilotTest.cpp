#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "autoplay/Autopilot.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "level/GamePlayManager.h"
#include "level/HornCheckScript.h"
#include "level/LevelCompletePage.h"
#include "level/TrainBreakScript.h"
#include "level/TrainDirectionChangeController.h"
#include "scenes/DrivingInterface.h"
#include "simulation/TrackChangeHandler.h"
#include "simulation/TrainSignalController.h"
#include "simulation/TriggerPropertiesForTrain.h"
#include "state/GlobalVariables.h"
#include "state/LevelData.h"

namespace {

using Reading = Autopilot::TrainReading;
using Trackside = Autopilot::Trackside;

Reading moving(float speedValue, int limit) {
    Reading r;
    r.speedValue = speedValue;
    r.speed = Autopilot::metresPerSecond(speedValue);
    r.limit = limit;
    return r;
}

TEST(AutopilotRule, PowerBrakeAndHornByWhatLiesAhead) {
    struct Case {
        const char* what;
        Reading train;
        Trackside ahead;
        bool power, brake, horn;
    };
    Trackside stationNear;
    stationNear.stationAhead = 60.0f;  // 5 + v²/1.6 at speed value 30 is about 99 m
    Trackside stationFar;
    stationFar.stationAhead = 400.0f;
    Trackside stopped;
    stopped.stationAhead = 0.0f;
    stopped.inStation = true;
    Trackside horn;
    horn.inHornZone = true;
    Trackside signNear;
    signNear.lowerLimitAt = 40.0f;
    signNear.lowerLimit = 10;
    Trackside signFar = signNear;
    signFar.lowerLimitAt = 500.0f;
    const Case cases[] = {
        {"below the limit, open line", moving(10, 30), {}, true, false, false},
        {"at the limit", moving(30, 30), {}, false, false, false},
        {"a little over the limit coasts", moving(32, 30), {}, false, false, false},
        {"well over the limit brakes", moving(34, 30), {}, false, true, false},
        {"station within braking distance", moving(30, 40), stationNear, false, true, false},
        {"station far off", moving(30, 40), stationFar, true, false, false},
        {"at rest in the station holds the brake", moving(0, 40), stopped, false, true, false},
        {"horn zone", moving(20, 40), horn, true, false, true},
        {"lower limit close ahead", moving(35, 40), signNear, false, true, false},
        {"lower limit far ahead", moving(35, 40), signFar, true, false, false},
        {"already under the coming limit", moving(8, 40), signNear, true, false, false},
    };
    for (const Case& c : cases) {
        const auto d = Autopilot::decide(c.train, c.ahead);
        EXPECT_EQ(d.power > 0.0f, c.power) << c.what;
        EXPECT_EQ(d.brake, c.brake) << c.what;
        EXPECT_EQ(d.horn, c.horn) << c.what;
    }
    Trackside signalNear;
    signalNear.signalAt = 40.0f;  // stopping 12 m short of it
    Trackside signalFar = signalNear;
    signalFar.signalAt = 300.0f;
    Trackside atSignal = signalNear;
    atSignal.signalAt = Autopilot::kSignalStandoff + 2.0f;
    const Case signalCases[] = {
        {"a signal not clear within braking distance", moving(20, 40), signalNear, false, true, false},
        {"a signal not clear far off", moving(20, 40), signalFar, true, false, false},
        {"waiting at the signal", moving(0, 40), atSignal, false, true, false},
        {"creeping up to the signal", moving(0, 40), signalNear, true, false, false},
    };
    for (const Case& c : signalCases) {
        const auto d = Autopilot::decide(c.train, c.ahead);
        EXPECT_EQ(d.power > 0.0f, c.power) << c.what;
        EXPECT_EQ(d.brake, c.brake) << c.what;
    }
    // More power for the faster stretches, within the slider's useful range.
    EXPECT_FLOAT_EQ(Autopilot::decide(moving(0, 10), {}).power, 0.45f);
    EXPECT_FLOAT_EQ(Autopilot::decide(moving(0, 140), {}).power, 1.0f);
}

// A straight line along +Z with a horn zone, a lower sign and a station.
struct Fixture {
    Fixture() {
        GlobalVariables::ResetToInitialValues();
        runtime.setPreferences(&prefs);
        prefs.setInt("FirstTimeHelp", 1);
        auto& scene = runtime.scene();
        manager = &scene.createObject("GameManager").addComponent<GamePlayManager>();
        engine::GameObject& ui = DrivingInterface::build(scene);
        brake = &ui.findChild("BreakButton")->addComponent<TrainBreakScript>();
        horn = &ui.findChild("Horn")->addComponent<HornCheckScript>();
        hornZone = &volume("Horn1", 100.0f, 20.0f, eTRIGGER_STATE::Horn);
        sign = &volume("SpeedLimit1", 300.0f, 2.0f, eTRIGGER_STATE::SpeedLimiter);
        sign->SpeedLimit = 10;
        station = &volume("StationStop", 600.0f, 60.0f, eTRIGGER_STATE::StationStop);
        // Past the station: a switch window (its lights show right, it asks for left),
        // the switch it arms, and a signal.
        window = &volume("SwitchWindow1", 800.0f, 2.0f, eTRIGGER_STATE::DirectionChangeEnable);
        window->mDirection = eDIRECTION_TO_CHANGE::Right;
        window->mb_IsFakeDirectionAvalaiable = true;
        window->mFakeDirection = eDIRECTION_TO_CHANGE::Left;
        points = &scene.createObject("Switch1").addComponent<TrackChangeHandler>();
        points->gameObject().createChild("Indicator");
        manager->_scrTrackChangeHandlerInOrder = {points};
        ui.findChild("DirectionChangeSlider")->addComponent<TrainDirectionChangeController>();
        signal = &volume("SignalAlert1", 880.0f, 2.0f, eTRIGGER_STATE::TrainSignalAlert)
                      .gameObject()
                      .addComponent<TrainSignalController>();
        auto& arm = scene.createObject("Arm");
        arm.transform().setPosition({3.0f, 4.6f, 1000.0f});
        signal->mg_signalIndicator = &arm;
        signal->SignalEffect = {&scene.createObject("RedLight"), &scene.createObject("GreenLight")};
        signal->mCurrentSignal = e_TRAIN_SIGNAL::Yellow;

        pilot = &scene.createObject("Autopilot").addComponent<Autopilot>();
        pilot->trainSource = [this] { return train; };
        train.limit = 40;
        runtime.tick(frame);
        GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    }

    TriggerPropertiesForTrain& volume(const std::string& name, float at, float length, eTRIGGER_STATE kind) {
        auto& o = runtime.scene().createObject(name);
        o.transform().setPosition({0.0f, 1.0f, at});
        auto& box = o.addComponent<engine::BoxCollider>();
        box.setIsTrigger(true);
        box.setSize({4.0f, 4.0f, length});
        auto& t = o.addComponent<TriggerPropertiesForTrain>();
        t.mTriggerState = kind;
        return t;
    }

    // Puts the train at `z` with speed value `s` and lets a few frames pass.
    void at(float z, float s, int frames = 3) {
        train.position = {0.0f, 0.0f, z};
        train.speedValue = s;
        train.speed = Autopilot::metresPerSecond(s);
        for (int i = 0; i < frames; ++i) runtime.tick(frame);
    }

    const float frame = 1.0f / 60.0f;
    engine::Runtime runtime{1};
    engine::MemoryPreferences prefs;
    engine::UiSystem ui{runtime};
    GamePlayManager* manager = nullptr;
    TrainBreakScript* brake = nullptr;
    HornCheckScript* horn = nullptr;
    TriggerPropertiesForTrain* hornZone = nullptr;
    TriggerPropertiesForTrain* sign = nullptr;
    TriggerPropertiesForTrain* station = nullptr;
    TriggerPropertiesForTrain* window = nullptr;
    TrackChangeHandler* points = nullptr;
    TrainSignalController* signal = nullptr;
    Autopilot* pilot = nullptr;
    Reading train;
};

TEST(AutopilotScene, ReadsTheVolumesAheadOfTheTrain) {
    Fixture f;
    const std::vector<const TriggerPropertiesForTrain*> all{f.hornZone, f.sign, f.station};
    Reading r = moving(20, 40);
    r.position = {0.0f, 0.0f, 0.0f};
    Trackside t = Autopilot::read(r, all);
    EXPECT_FALSE(t.inHornZone);
    ASSERT_TRUE(t.lowerLimitAt);
    EXPECT_NEAR(*t.lowerLimitAt, 300.0f, 0.5f);
    EXPECT_EQ(t.lowerLimit, 10);
    ASSERT_TRUE(t.stationAhead);
    EXPECT_NEAR(*t.stationAhead, 600.0f, 0.5f);

    r.position = {0.5f, 0.0f, 95.0f};  // inside the horn zone
    EXPECT_TRUE(Autopilot::read(r, all).inHornZone);
    r.position = {30.0f, 0.0f, 100.0f};  // beside the line, not on it
    EXPECT_FALSE(Autopilot::read(r, all).inHornZone);

    // Past the middle of the stop zone but still in it: stop now.
    r.position = {0.0f, 0.0f, 620.0f};
    t = Autopilot::read(r, all);
    EXPECT_TRUE(t.inStation);
    ASSERT_TRUE(t.stationAhead);
    EXPECT_FLOAT_EQ(*t.stationAhead, 0.0f);
    EXPECT_FALSE(t.lowerLimitAt) << "the sign is behind";

    // A served station (its collider off) is no longer a place to stop.
    f.station->gameObject().getComponent<engine::BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(Autopilot::read(r, all).stationAhead);
}

TEST(AutopilotScene, DrivesThroughThePlayersControls) {
    Fixture f;
    f.at(0.0f, 5.0f);
    EXPECT_GT(f.manager->f_DiffInSpeed, 0.0f) << "the power slider moved";
    EXPECT_FALSE(f.manager->mb_IsBreak);
    EXPECT_FALSE(f.horn->isHornClick);

    f.at(100.0f, 20.0f);
    EXPECT_TRUE(f.horn->isHornClick) << "horn held inside the horn zone";
    f.at(150.0f, 20.0f);
    EXPECT_FALSE(f.horn->isHornClick) << "horn let go after the zone";

    // The sign for 10 lies 40 m ahead at a speed value of 35: brake for it.
    f.at(260.0f, 35.0f);
    EXPECT_TRUE(f.manager->mb_IsBreak) << "brake held for the lower limit ahead";
    f.at(305.0f, 8.0f);
    EXPECT_FALSE(f.manager->mb_IsBreak) << "brake let go once under the new limit";

    // Into the station: brake to a stop, and the stop is counted once the level holds the train.
    f.train.limit = 40;
    f.at(520.0f, 30.0f);
    EXPECT_TRUE(f.manager->mb_IsBreak) << "braking for the platform";
    f.at(598.0f, 0.0f);
    EXPECT_TRUE(f.manager->mb_IsBreak) << "held at rest in the station";
    GlobalVariables::mGameState = eGAME_STATE::Station;
    f.at(598.0f, 0.0f);
    EXPECT_EQ(f.pilot->watch().stops, 1);
}

// The result page with its two ways on, counting the presses each gets.
struct ResultPage {
    explicit ResultPage(Fixture& f) {
        auto& popup = f.runtime.scene().createObject("LevelCompletePopUp");
        popup.addComponent<engine::Canvas>().scaleWithScreenSize({1280.0f, 720.0f}, 0.5f);
        page = &popup.addComponent<LevelCompletePage>();
        button(popup, "NextLevel", 210.0f, next);
        button(popup, "Home", 0.0f, home);
    }
    void button(engine::GameObject& parent, const std::string& name, float x, int& count) {
        auto& o = parent.createChild(name);
        o.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {x, -120.0f}, {190.0f, 80.0f});
        o.addComponent<engine::Image>();
        o.addComponent<engine::Button>().onClick().addListener([&count] { ++count; });
    }
    LevelCompletePage* page = nullptr;
    int next = 0, home = 0;
};

TEST(AutopilotScene, PressesNextLevelOnTheResultPage) {
    Fixture f;
    ResultPage r(f);
    f.at(0.0f, 5.0f);
    EXPECT_FALSE(f.pilot->watch().ended);

    GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
    r.page->Open();
    f.at(10.0f, 0.0f, 30);
    EXPECT_TRUE(f.pilot->watch().ended);
    EXPECT_FALSE(f.pilot->watch().failed);
    EXPECT_EQ(r.next, 0) << "the page is looked at first";
    f.at(10.0f, 0.0f, 60);
    EXPECT_EQ(r.next, 1) << "NextLevel pressed once";
    EXPECT_EQ(r.home, 0);
}

TEST(AutopilotScene, GoesHomeFromTheResultPageOfALostLevel) {
    Fixture f;
    ResultPage r(f);
    f.at(0.0f, 5.0f);
    f.manager->OnTimeOut();
    f.at(0.0f, 0.0f, 120);
    EXPECT_TRUE(f.pilot->watch().ended);
    EXPECT_TRUE(f.pilot->watch().failed);
    EXPECT_EQ(r.home, 1);
    EXPECT_EQ(r.next, 0);
}

// The result page opens for a lost level too; the run reads the outcome on the frame
// the page is first seen.
TEST(AutopilotScene, TheOutcomeIsKnownWhenThePageOpens) {
    struct Case {
        const char* what;
        int stopsLeft;
        bool timeOut;
        bool failed;
    };
    const Case cases[] = {
        {"every station served", 0, false, false},
        {"a station left", 1, false, true},
        {"the clock ran out", 1, true, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        ResultPage r(f);
        LevelData& data =
            f.runtime.scene().createObject("LevelData").addComponent<LevelData>(5, 1, std::vector<int>{60}, 1000, 20);
        f.manager->_scrLevelData = &data;
        f.at(0.0f, 5.0f);
        data.mi_NoOfStops = c.stopsLeft;
        if (c.timeOut) {
            f.manager->OnTimeOut();
        } else {
            f.manager->EnabledLevelCompletePopUp();
        }
        for (int i = 0; i < 10 && !f.pilot->watch().ended; ++i) f.at(0.0f, 0.0f, 1);
        ASSERT_TRUE(f.pilot->watch().ended) << c.what;
        EXPECT_EQ(f.pilot->watch().failed, c.failed) << c.what;
    }
}

// A driver reads a signal from its lamps, or from its arm when they are dark: the arm
// hangs down (past 67.5 degrees) for clear.
TEST(AutopilotScene, ReadsSignalsFromTheirLampsAndArm) {
    Fixture f;
    struct Case {
        const char* what;
        float arm;
        bool red, green, clear;
    };
    const Case cases[] = {
        {"caution", 45.0f, false, false, false},
        {"red lamp", 0.0f, true, false, false},
        {"green lamp with the arm still moving", 30.0f, false, true, true},
        {"arm down, lamps out", 90.0f, false, false, true},
        {"red lamp wins over the arm", 90.0f, true, false, false},
    };
    for (const Case& c : cases) {
        f.signal->mg_signalIndicator->transform().setLocalEulerAngles({c.arm, 0.0f, 0.0f});
        f.signal->SignalEffect[0]->setActive(c.red);
        f.signal->SignalEffect[1]->setActive(c.green);
        EXPECT_EQ(Autopilot::sightOf(*f.signal).clear, c.clear) << c.what;
    }
}

TEST(AutopilotScene, WaitsAtASignalUntilItClears) {
    Fixture f;
    f.at(960.0f, 10.0f);
    EXPECT_TRUE(f.manager->mb_IsBreak) << "braking short of the signal";
    f.at(985.0f, 0.0f);
    EXPECT_TRUE(f.manager->mb_IsBreak) << "held while it is red";
    EXPECT_FLOAT_EQ(f.manager->f_DiffInSpeed, 0.0f);
    f.signal->SetSignaltoRed();
    f.signal->UpdateNewSignal();
    f.at(985.0f, 0.0f);
    EXPECT_FALSE(f.manager->mb_IsBreak) << "off again once it shows clear";
    EXPECT_GT(f.manager->f_DiffInSpeed, 0.0f);
}

// In a fake window the swipe goes the way the window asks, not the way its lights
// show, through the switch slider as a finger would.
TEST(AutopilotScene, SwipesTheWayTheWindowAsks) {
    Fixture f;
    f.manager->ResetDirectionChangeValue(eDIRECTION_TO_CHANGE::Left);  // as entering the window does
    f.at(795.0f, 10.0f);
    EXPECT_EQ(f.manager->mi_DirectionChangeArrayVal, 0) << "no swipe before the window";
    f.at(805.0f, 10.0f);
    EXPECT_EQ(f.manager->mi_DirectionChangeArrayVal, 1) << "the switch was thrown";
    EXPECT_EQ(f.manager->mDirectionToChange, eDIRECTION_TO_CHANGE::None);
    EXPECT_FALSE(f.points->gameObject().child(0).activeSelf()) << "the marker on the points is gone";
    f.at(806.0f, 10.0f, 3);
    auto* slider = f.runtime.find("DirectionChangeSlider")->getComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "the finger is lifted and the slider springs back";
}

}  // namespace
