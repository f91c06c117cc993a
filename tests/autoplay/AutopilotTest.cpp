#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "autoplay/Autopilot.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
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
#include "scenes/StationDressing.h"
#include "simulation/LevelWorldBuilder.h"
#include "simulation/SpeedSignMaterials.h"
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
    horn.hornNow = true;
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
        {"a whistle board asks for the horn", moving(20, 40), horn, true, false, true},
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
    atSignal.signalAt = LineReader::kSignalStandoff + 2.0f;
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

// A straight line along +Z, built the way a level is: a limit of 50 from the start and
// of 25 at 300 m, a horn zone at 150 m with its whistle board 80 m before it, a
// station at 600 m, a switch at 900 m (its window asks for the other swipe than its
// lights show) and a signal at 1100 m.
LevelLayout lineLayout() {
    LevelLayout l;
    l.level = 30;
    l.route.segments = {{TrackSegment::Kind::Straight, 900.0f}, {TrackSegment::Kind::Straight, 600.0f}};
    l.trainStart = 20.0f;
    l.stations = {{600.0f, LevelLayout::Side::Left}};
    l.passengers = {2};
    l.speedLimits = {{10.0f, 50}, {300.0f, 25}};
    l.hornZones = {{150.0f, 60.0f, 70.0f}};
    l.switches = {{900.0f, eDIRECTION_TO_CHANGE::Right, 50.0f}};
    l.triggers = {{eTRIGGER_STATE::DirectionChangeEnable, 800.0f, eDIRECTION_TO_CHANGE::Right, eDIRECTION_TO_CHANGE::Left},
                  {eTRIGGER_STATE::DirectionChangeDisable, 945.0f, eDIRECTION_TO_CHANGE::None, std::nullopt}};
    l.signals = {{1100.0f, 980.0f, 5.0f}};
    return l;
}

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
        ui.findChild("DirectionChangeSlider")->addComponent<TrainDirectionChangeController>();
        world = &scene.createObject("Level");
        const LevelLayout layout = lineLayout();
        LevelWorldBuilder::build(*world, layout);
        StationDressing::build(*world, layout);
        points = world->findChild("Switches")->child(0).getComponent<TrackChangeHandler>();
        manager->_scrTrackChangeHandlerInOrder = {points};

        pilot = &scene.createObject("Autopilot").addComponent<Autopilot>();
        pilot->trainSource = [this] { return train; };
        runtime.tick(frame);
        GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    }

    TriggerPropertiesForTrain* volume(const std::string& name) {
        engine::GameObject* o = world->findChild("Triggers/" + name);
        return o ? o->getComponent<TriggerPropertiesForTrain>() : nullptr;
    }

    // Drives the cab from `from` to `to` at speed value `s`, a metre a frame.
    void run(float from, float to, float s) {
        for (float z = from; z <= to; z += 1.0f) at(z, s, 1);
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
    engine::GameObject* world = nullptr;
    TrackChangeHandler* points = nullptr;
    Autopilot* pilot = nullptr;
    Reading train;
};

// The reader finds the line's signs, signals and markers in the built world and reads
// them from what they show; the volumes that do the work are not looked at.
struct ReaderFixture : Fixture {
    ReaderFixture() { line.look(runtime.scene()); }
    LineReader::Ahead readAt(float z) { return line.read({{0.0f, 0.0f, z}, {0.0f, 0.0f, 1.0f}}); }
    // Runs the cab past everything up to `to`, a metre at a time, as a train would.
    LineReader::Ahead runTo(float from, float to) {
        LineReader::Ahead a;
        for (float z = from; z <= to; z += 1.0f) a = readAt(z);
        return a;
    }
    LineReader line;
};

TEST(LineReader, ReadsTheSignsMarkersAndSignalsThatAreDrawn) {
    ReaderFixture f;
    LineReader::Ahead a = f.runTo(0.0f, 30.0f);
    EXPECT_EQ(f.line.limit(), 50) << "the first sign, passed at 10 m";
    ASSERT_TRUE(a.lowerLimitAt);
    EXPECT_NEAR(*a.lowerLimitAt, 271.0f, 1.0f);
    EXPECT_EQ(a.lowerLimit, 25);
    EXPECT_FALSE(a.stationAhead) << "the platform is out of sight";
    EXPECT_FALSE(a.signalAt) << "so is the signal";
    EXPECT_FALSE(a.hornNow);

    // The whistle board at 70 m says 80 m: the horn from about 145 m on, for a while.
    EXPECT_FALSE(f.runTo(31.0f, 140.0f).hornNow);
    EXPECT_TRUE(f.runTo(141.0f, 150.0f).hornNow);
    EXPECT_FALSE(f.runTo(151.0f, 200.0f).hornNow);

    a = f.runTo(201.0f, 310.0f);
    EXPECT_EQ(f.line.limit(), 25) << "the sign passed at 300 m";
    EXPECT_FALSE(a.lowerLimitAt);
    ASSERT_TRUE(a.stationAhead);
    EXPECT_NEAR(*a.stationAhead, 290.0f, 3.0f);

    a = f.runTo(311.0f, 610.0f);
    EXPECT_TRUE(a.inStation);
    ASSERT_TRUE(a.stationAhead);
    EXPECT_FLOAT_EQ(*a.stationAhead, 0.0f) << "past the marker, still along the platform: stop now";
    f.line.served({{0.0f, 0.0f, 610.0f}, {0.0f, 0.0f, 1.0f}});
    EXPECT_FALSE(f.readAt(611.0f).stationAhead) << "a served platform is not stopped at again";

    a = f.runTo(612.0f, 1000.0f);
    ASSERT_TRUE(a.signalAt) << "the signal shows caution";
    EXPECT_NEAR(*a.signalAt, 100.0f, 1.0f);
}

TEST(LineReader, WhatIsNotDrawnIsNotRead) {
    {
        ReaderFixture f;
        // The volumes say otherwise, but the driver reads the faces.
        f.volume("SpeedLimit2")->SpeedLimit = 10;
        f.world->findChild("HornBoard1")->setActive(false);
        const LineReader::Ahead a = f.runTo(0.0f, 30.0f);
        EXPECT_EQ(a.lowerLimit, 25);
        for (float z = 31.0f; z <= 220.0f; z += 1.0f)
            ASSERT_FALSE(f.readAt(z).hornNow) << "no board seen, no horn, at " << z;
    }
    {
        ReaderFixture f;
        f.world->findChild("SpeedSign2")->setActive(false);
        f.world->findChild("StationDressing/StationPoint1")->setActive(false);
        const LineReader::Ahead a = f.runTo(0.0f, 30.0f);
        EXPECT_FALSE(a.lowerLimitAt) << "the sign for 25 is not there";
        EXPECT_FALSE(a.stationAhead) << "nor the platform's marker";
        f.runTo(31.0f, 320.0f);
        EXPECT_EQ(f.line.limit(), 50) << "the volume for 25 was run through, unseen";
    }
    {
        // A sign turned the other way is for trains coming the other way.
        ReaderFixture f;
        auto& sign = f.world->findChild("SpeedSign2")->transform();
        sign.setEulerAngles({0.0f, 180.0f, 0.0f});
        EXPECT_FALSE(f.runTo(0.0f, 30.0f).lowerLimitAt);
    }
}

// Between looks the reader keeps what it found while the level's make-up stays the
// same; a face changed on a sign that stays put, or a sign put up, is still read.
TEST(LineReader, ALaterLookSeesChangedFacesAndNewSigns) {
    ReaderFixture f;
    auto* face = f.world->findChild("SpeedSign2/Face")->getComponent<engine::MeshRenderer>();
    const engine::MaterialPtr shown = face->sharedMaterial();
    face->setSharedMaterial(engine::Material::lit(glm::vec4(1.0f)));
    f.line.look(f.runtime.scene());
    EXPECT_FALSE(f.runTo(0.0f, 30.0f).lowerLimitAt) << "a blank face says nothing";

    face->setSharedMaterial(shown);
    f.line.look(f.runtime.scene());
    LineReader::Ahead a = f.readAt(31.0f);
    ASSERT_TRUE(a.lowerLimitAt) << "the same sign, its face put back";
    EXPECT_EQ(a.lowerLimit, 25);

    // A sign for 30 put up at 120 m, nearer than the one for 25.
    engine::GameObject& post = f.world->createChild("NewSign");
    post.transform().setPosition({3.0f, 0.0f, 120.0f});
    post.createChild("Face").addComponent<engine::MeshRenderer>(face->mesh(), SpeedSignMaterials::Shared()[1]);
    f.line.look(f.runtime.scene());
    a = f.readAt(32.0f);
    ASSERT_TRUE(a.lowerLimitAt);
    EXPECT_EQ(a.lowerLimit, 30);
    EXPECT_NEAR(*a.lowerLimitAt, 88.0f, 1.0f);
}

TEST(AutopilotScene, DrivesThroughThePlayersControls) {
    Fixture f;
    f.at(0.0f, 5.0f);
    EXPECT_GT(f.manager->f_DiffInSpeed, 0.0f) << "the power slider moved";
    EXPECT_FALSE(f.manager->mb_IsBreak);
    EXPECT_FALSE(f.horn->isHornClick);

    f.run(1.0f, 100.0f, 20.0f);
    EXPECT_FALSE(f.horn->isHornClick);
    f.run(101.0f, 148.0f, 20.0f);
    EXPECT_TRUE(f.horn->isHornClick) << "horn held where the whistle board asks";
    f.run(149.0f, 200.0f, 20.0f);
    EXPECT_FALSE(f.horn->isHornClick) << "horn let go after the zone";

    // The sign for 25 lies ahead at a speed value of 45: brake for it.
    f.run(201.0f, 250.0f, 45.0f);
    EXPECT_TRUE(f.manager->mb_IsBreak) << "brake held for the lower limit ahead";
    f.run(251.0f, 305.0f, 20.0f);
    EXPECT_FALSE(f.manager->mb_IsBreak) << "brake let go once under the new limit";

    // Into the station: brake to a stop, and the stop is counted once the level holds the train.
    f.run(306.0f, 560.0f, 24.0f);
    EXPECT_TRUE(f.manager->mb_IsBreak) << "braking for the platform";
    f.at(598.0f, 0.0f);
    EXPECT_TRUE(f.manager->mb_IsBreak) << "held at rest in the station";
    GlobalVariables::mGameState = eGAME_STATE::Station;
    f.at(598.0f, 0.0f);
    EXPECT_EQ(f.pilot->watch().stops, 1);
}

// The result page with its ways on, counting the presses each gets.
struct ResultPage {
    explicit ResultPage(Fixture& f) {
        auto& popup = f.runtime.scene().createObject("LevelCompletePopUp");
        popup.addComponent<engine::Canvas>().scaleWithScreenSize({1280.0f, 720.0f}, 0.5f);
        page = &popup.addComponent<LevelCompletePage>();
        button(popup, "NextLevel", 210.0f, next);
        button(popup, "Retry", 0.0f, retry);
    }
    void button(engine::GameObject& parent, const std::string& name, float x, int& count) {
        auto& o = parent.createChild(name);
        o.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {x, -120.0f}, {190.0f, 80.0f});
        o.addComponent<engine::Image>();
        o.addComponent<engine::Button>().onClick().addListener([&count] { ++count; });
    }
    LevelCompletePage* page = nullptr;
    int next = 0, retry = 0;
};

TEST(AutopilotScene, PressesNextLevelOnTheResultPage) {
    Fixture f;
    ResultPage r(f);
    f.at(0.0f, 5.0f);
    EXPECT_FALSE(f.pilot->watch().ended);

    GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
    r.page->Open();
    f.at(10.0f, 0.0f, 30);
    EXPECT_EQ(r.next, 0) << "the page is looked at first";
    f.at(10.0f, 0.0f, 60);
    EXPECT_TRUE(f.pilot->watch().ended);
    EXPECT_FALSE(f.pilot->watch().failed);
    EXPECT_EQ(r.next, 1) << "NextLevel pressed once";
    EXPECT_EQ(r.retry, 0);
}

TEST(AutopilotScene, TriesALostLevelAgain) {
    Fixture f;
    ResultPage r(f);
    f.at(0.0f, 5.0f);
    f.manager->OnTimeOut();
    f.at(0.0f, 0.0f, 120);
    EXPECT_TRUE(f.pilot->watch().ended);
    EXPECT_TRUE(f.pilot->watch().failed);
    EXPECT_EQ(r.retry, 1);
    EXPECT_EQ(r.next, 0);
}

// A driver reads a signal from its lamps, or from its arm when they are dark: the arm
// hangs down (past 67.5 degrees) for clear.
TEST(AutopilotScene, ReadsSignalsFromTheirLampsAndArm) {
    Fixture f;
    engine::GameObject& signal = *f.world->findChild("Signals/Signal1");
    engine::GameObject& arm = *signal.findChild("ArmPivot/Arm");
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
        arm.transform().setLocalEulerAngles({c.arm, 0.0f, 0.0f});
        signal.findChild("RedLight")->setActive(c.red);
        signal.findChild("GreenLight")->setActive(c.green);
        const auto sight = LineReader::sightOf(signal);
        ASSERT_TRUE(sight) << c.what;
        EXPECT_EQ(sight->clear, c.clear) << c.what;
    }
}

TEST(AutopilotScene, WaitsAtASignalUntilItClears) {
    Fixture f;
    auto* signal = f.world->findChild("Triggers/SignalAlert1")->getComponent<TrainSignalController>();
    f.run(1000.0f, 1060.0f, 10.0f);
    EXPECT_TRUE(f.manager->mb_IsBreak) << "braking short of the signal";
    f.at(1085.0f, 0.0f);
    EXPECT_TRUE(f.manager->mb_IsBreak) << "held while it is red";
    EXPECT_FLOAT_EQ(f.manager->f_DiffInSpeed, 0.0f);
    signal->SetSignaltoRed();
    signal->UpdateNewSignal();
    f.at(1085.0f, 0.0f);
    EXPECT_FALSE(f.manager->mb_IsBreak) << "off again once it shows clear";
    EXPECT_GT(f.manager->f_DiffInSpeed, 0.0f);
}

// The swipe goes the way the switch control's arrow points (in this window, the other
// way than its lights show), through the switch slider as a finger would; a window's
// own description is not looked at.
TEST(AutopilotScene, SwipesTheWayTheArrowPoints) {
    Fixture f;
    f.run(780.0f, 805.0f, 10.0f);
    EXPECT_EQ(f.manager->mi_DirectionChangeArrayVal, 0) << "no arrow, no swipe, beside the window";
    f.manager->ResetDirectionChangeValue(eDIRECTION_TO_CHANGE::Left);  // as entering the window does
    f.at(806.0f, 10.0f);
    EXPECT_EQ(f.manager->mi_DirectionChangeArrayVal, 1) << "the switch was thrown";
    EXPECT_EQ(f.manager->mDirectionToChange, eDIRECTION_TO_CHANGE::None);
    f.at(808.0f, 10.0f, 3);
    auto* slider = f.runtime.find("DirectionChangeSlider")->getComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "the finger is lifted and the slider springs back";
    EXPECT_FALSE(f.runtime.find("SwitchArrowLeft", true)->activeInHierarchy()) << "the arrow goes with the window";
}

}  // namespace
