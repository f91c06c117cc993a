/*
 * Runs whole levels through LevelSceneRun and compares what the driving interface shows with the
 * state of the train and with the layout on screen. The driving tests work the level's slider and
 * brake flag, advance the run, then read texts, colours and angles from objects found by name. The
 * layout tests set a screen size before they ask whether the level is playing, then compare screen
 * rectangles. Each level or screen shape gets a fresh run, so nothing carries over. The distance
 * format is checked on its own, without a level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LevelSceneRun.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextureRegistry.h"
#include "level/InstructionHandler.h"
#include "level/StationDistance.h"
#include "simulation/TrainMovementScript.h"

namespace {

// Train() is dereferenced unchecked, so tests assert playing() first.
TrainMovementScript& trainOf(LevelSceneRun& run) { return *run.level().Train(); }

// The second level: no lesson holds the lever back.
constexpr int kPlainLevel = 2;

// Passed to a run to keep the first-run help away. The runs that leave it out expect HelpPanel to
// be up.
void noHelp(engine::Preferences& p) { p.setInt("FirstTimeHelp", 1); }

// Compare the result through angleBetween, not directly: 240 and -120 are the same turn, and
// remainder(360, 360) is 0.
float turnOf(engine::GameObject& o) { return o.transform().localEulerAngles().z; }

// Degrees apart, the short way round.
float angleBetween(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

// The dial's scale: 0 at the lower left (120 degrees left of straight up), 160 at the
// lower right, 80 straight up.
float scaleAngle(float speed) { return 120.0f - 240.0f * std::clamp(speed / 160.0f, 0.0f, 1.0f); }

// Compared exactly, so it has to match the interface's red to the digit.
const engine::UiColor kRed{0.92f, 0.25f, 0.22f, 1.0f};

// The needle shows the speed, the mark on the scale the limit; over the limit the
// figure and the needle turn red, and back under it they are white again.
TEST(DrivingInterfaceScene, TheSpeedometerShowsSpeedAndLimitAndTurnsRedAboveIt) {
    LevelSceneRun run(kPlainLevel, noHelp);
    ASSERT_TRUE(run.playing());
    engine::GameObject* needle = run.runtime.find("NeedlePivot");
    engine::GameObject* mark = run.runtime.find("LimitPivot");
    ASSERT_TRUE(needle && mark);
    auto* figure = run.shown("SpeedText")->getComponent<engine::Text>();
    run.tick();
    EXPECT_NEAR(angleBetween(turnOf(*needle), scaleAngle(0.0f)), 0.0f, 0.5f) << "at rest: the needle on 0";
    EXPECT_NEAR(angleBetween(turnOf(*mark), scaleAngle(static_cast<float>(trainOf(run).m_iSpeedLimiterValue))), 0.0f,
                0.5f);
    EXPECT_EQ(figure->color(), engine::UiColor(1.0f));

    run.level()._gAccelSlider->setValue(1.0f);
    // The margin of 3 puts the train clearly over the limit, so the colour check does not hang on
    // a reading right at the threshold.
    ASSERT_TRUE(run.runUntil(
        [&] { return trainOf(run).m_fTrainSpeed > static_cast<float>(trainOf(run).m_iSpeedLimiterValue) + 3.0f; },
        60.0f));
    run.tick();
    // Read after the tick, so that it is the speed the interface has just drawn. The figure drops
    // the fraction: 63.9 reads 63.
    const float speed = trainOf(run).m_fTrainSpeed;
    EXPECT_EQ(run.text("SpeedText"), std::to_string(static_cast<int>(speed)));
    EXPECT_NEAR(angleBetween(turnOf(*needle), scaleAngle(speed)), 0.0f, 0.5f);
    // The check above would also hold for a train that hardly moved. Ten degrees is 10 / 240 *
    // 160, a speed of about 6.7.
    EXPECT_GT(angleBetween(turnOf(*needle), scaleAngle(0.0f)), 10.0f) << "the needle moved off 0";
    EXPECT_EQ(figure->color(), kRed);
    // Two objects are involved: NeedlePivot carries the turn, Needle the picture and its colour.
    EXPECT_EQ(run.runtime.find("Needle")->getComponent<engine::Image>()->color(), kRed);

    run.level()._gAccelSlider->setValue(0.0f);
    run.level().mb_IsBreak = true;
    ASSERT_TRUE(run.runUntil(
        [&] { return trainOf(run).m_fTrainSpeed <= static_cast<float>(trainOf(run).m_iSpeedLimiterValue); }, 60.0f));
    // runUntil stops as soon as the speed is down to the limit; one more tick lets the interface
    // catch up before its colour is read.
    run.tick();
    EXPECT_EQ(figure->color(), engine::UiColor(1.0f)) << "at or under the limit again";
}

TEST(DrivingInterfaceScene, TheStationDistanceReadsInMetresToTenKilometresThenInKilometres) {
    // Metres round to the nearest ten, and anything below zero reads 0. The unit is chosen after
    // rounding: 9994 gives 9,990 m, while 9996 rounds to 10,000 and so already reads 10.0 km.
    struct Case {
        float metres;
        const char* shown;
    } cases[] = {{-5.0f, "0 m"},    {0.0f, "0 m"},      {4.0f, "0 m"},       {346.0f, "350 m"},
                 {994.0f, "990 m"}, {996.0f, "1,000 m"}, {1234.0f, "1,230 m"}, {9994.0f, "9,990 m"},
                 {9996.0f, "10.0 km"}, {15049.0f, "15.0 km"}};
    for (const Case& c : cases) EXPECT_EQ(StationDistance::Format(c.metres), c.shown) << c.metres;
}

// The panel at the top counts the metres to the next station down as the train runs,
// by as much as the train covers.
TEST(DrivingInterfaceScene, TheStationDistanceCountsDownAlongTheLine) {
    LevelSceneRun run(kPlainLevel, noHelp);
    ASSERT_TRUE(run.playing());
    run.tick();
    auto* distance = run.runtime.find("ClockPanel")->getComponent<StationDistance>();
    const float start = distance->MetresToGo();
    // The countdown needs room: the train has to cover more than 20 metres below while the same
    // station is still ahead.
    ASSERT_GT(start, 50.0f) << "the first station lies ahead";
    EXPECT_EQ(run.text("StationDistanceText"), StationDistance::Format(start));
    EXPECT_FALSE(run.text("TimerText").empty()) << "the clock shares the panel";

    const glm::vec3 from = trainOf(run)._WheelRigidBodys[0]->transform().position();
    run.level()._gAccelSlider->setValue(0.6f);
    run.run(15.0f);
    const glm::vec3 to = trainOf(run)._WheelRigidBodys[0]->transform().position();
    // The straight line between two positions of the first wheel body on the ground plane, height
    // left out. The comparison below allows 3 metres of difference.
    const float covered = glm::length(glm::vec2(to.x - from.x, to.z - from.z));
    ASSERT_GT(covered, 20.0f);
    EXPECT_NEAR(start - distance->MetresToGo(), covered, 3.0f);
    EXPECT_EQ(run.text("StationDistanceText"), StationDistance::Format(distance->MetresToGo()));
}

// The icon buttons carry pictures, no words, and no two the same: a disc in the
// button's colour with a pictogram on it in another.
TEST(DrivingInterfaceScene, TheButtonsArePictogramsDrawnInCode) {
    LevelSceneRun run(kPlainLevel, noHelp);
    ASSERT_TRUE(run.playing());
    // Holds sprite names; a picture shared by two buttons collapses into one entry and the final
    // count falls short of 4.
    std::set<std::string> sprites;
    for (const char* name : {"PauseButton", "CameraButton", "Light", "Horn"}) {
        engine::GameObject* button = run.shown(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->findChild("Label"), nullptr) << name << " has words on it";
        const std::string sprite = button->getComponent<engine::Image>()->sprite();
        const auto* drawn = engine::TextureRegistry::shared().find(sprite);
        ASSERT_NE(drawn, nullptr) << name << ": " << sprite;
        ASSERT_EQ(drawn->format, engine::UiPixelFormat::Rgba8) << name;
        // Opaque texels by colour: the disc's and the pictogram's.
        std::map<std::array<std::uint8_t, 3>, int> colours;
        int opaque = 0;
        // Four bytes a texel, alpha last. Texels that are not fully opaque are left out, so the
        // soft outer edge of the disc adds no colours of its own.
        for (std::size_t i = 0; i + 3 < drawn->pixels.size(); i += 4)
            if (drawn->pixels[i + 3] == 255) {
                ++opaque;
                ++colours[{drawn->pixels[i], drawn->pixels[i + 1], drawn->pixels[i + 2]}];
            }
        std::vector<int> counts;
        for (const auto& [colour, n] : colours) counts.push_back(n);
        // Sorting through reverse iterators puts the largest count first, so counts[0] is the
        // commonest colour and counts[1] the next.
        std::sort(counts.rbegin(), counts.rend());
        ASSERT_GE(counts.size(), 2u) << name << ": one colour only";
        // With 3000 opaque texels the commonest colour needs more than 1000 and the second more
        // than 150. Blended shades between the two may exist, but they cannot stand in for a
        // pictogram unless one of them covers that much.
        EXPECT_GT(counts[0], opaque / 3) << name;
        EXPECT_GT(counts[1], opaque / 20) << name << ": the pictogram is nearly empty";
        sprites.insert(sprite);
    }
    EXPECT_EQ(sprites.size(), 4u);
}

// At 4:3, 16:9 and 19.5:9: every control lies on the screen, no two touch targets
// overlap, each is big enough for a thumb, and the first-run help keeps clear of the
// controls and the power read-out with its words inside it.
TEST(DrivingInterfaceScene, TheControlsFitEveryShapeOfScreen) {
    // These go into placed first, so an index below std::size(controls) marks a touch target; the
    // panels after them have no minimum size.
    const char* controls[] = {"Accelerometer", "BreakButton",  "Horn", "DirectionChangeSlider",
                              "PauseButton",   "CameraButton", "Light"};
    for (glm::vec2 screen : {glm::vec2(1024, 768), glm::vec2(1280, 720), glm::vec2(1560, 720)}) {
        // Started without noHelp, because HelpPanel is one of the panels that must fit.
        LevelSceneRun run(kPlainLevel);
        run.ui.setScreenSize(screen);
        ASSERT_TRUE(run.playing());
        run.tick();
        const std::string at = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + ": ";
        // Turns canvas units into screen pixels. At a scale of 0.5 the 76 units asked of a control
        // below come to 38 pixels.
        const float scale = run.ui.geometryOf(*run.shown("PauseButton")).canvasScale;
        std::vector<std::pair<std::string, engine::UiRect>> placed;
        for (const char* name : controls) placed.push_back({name, run.ui.screenRectOf(*run.shown(name))});
        for (const char* name : {"PowerPanel", "SpeedPanel", "LimitPanel", "ClockPanel", "BonusPanel", "HelpPanel"}) {
            ASSERT_TRUE(run.seen(name)) << at << name;
            placed.push_back({name, run.ui.screenRectOf(*run.shown(name))});
        }
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const auto& [name, r] = placed[i];
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= screen.x && r.yMax() <= screen.y) << at << name;
            if (i < std::size(controls)) {
                EXPECT_GE(std::min(r.width, r.height), 76.0f * scale) << at << name << " is too small to touch";
            }
            // Starting at i + 1 compares each pair once and never a rectangle with itself: 13
            // rectangles make 78 pairs.
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                const auto& [other, o] = placed[j];
                // Two rectangles are apart when one ends at or before the start of the other on
                // either axis, so edges that just touch do not count as an overlap.
                const bool apart = r.x >= o.xMax() || o.x >= r.xMax() || r.y >= o.yMax() || o.y >= r.yMax();
                EXPECT_TRUE(apart) << at << name << " overlaps " << other;
            }
        }
        const engine::UiRect help = run.ui.screenRectOf(*run.shown("HelpPanel"));
        auto* words = run.shown("HelpText")->getComponent<engine::Text>();
        // The preferred size is in canvas units at the asked font size, so it is scaled to the
        // screen and then by how far the font was shrunk. For example 400 units at scale 0.5,
        // drawn at 15 instead of 20, come to 400 * 0.5 * 0.75 = 150 pixels.
        const glm::vec2 drawn = words->preferredSize() * scale * (words->drawnFontSize() / words->fontSize());
        EXPECT_LE(drawn.x, help.width) << at << "the help's words run past its panel";
        EXPECT_LE(drawn.y, help.height) << at << "the help's words run past its panel";
    }
}

// The lesson's hand lands on the control it names at every shape of screen.
TEST(DrivingInterfaceScene, TheLessonsHandPointsAtTheControlOnEveryScreen) {
    using I = e_INSTRUCTION_STATE;
    for (glm::vec2 screen : {glm::vec2(1024, 768), glm::vec2(1560, 720)}) {
        // Level 1 is the one with lessons, and without an InstructionHandler there is no hand to
        // test.
        LevelSceneRun run(1, noHelp);
        run.ui.setScreenSize(screen);
        ASSERT_TRUE(run.playing());
        ASSERT_NE(InstructionHandler::Instance, nullptr);
        const engine::GameObject& hand = InstructionHandler::Instance->gameObject();
        struct Step {
            I state;
            const char* control;
        } steps[] = {{I::Accelration, "Accelerometer"},
                     {I::Break, "BreakButton"},
                     {I::Horn, "Horn"},
                     {I::CameraButton, "CameraButton"},
                     {I::ChangeDirection, "DirectionChangeSlider"},
                     {I::Speed, "SpeedPanel"},
                     {I::SpeedLimit, "LimitPanel"},
                     {I::TimeForLevels, "ClockPanel"}};
        for (const Step& s : steps) {
            // The state is set directly rather than reached by play, and no tick follows, so the
            // hand has to be right as soon as the state changes.
            run.level().ChangeInstructionState(s.state);
            const engine::UiRect target = run.ui.screenRectOf(*run.runtime.find(s.control));
            // The hand's local origin is taken as the point it shows; it may fall anywhere inside
            // the control's rectangle.
            const glm::vec2 pointed = run.ui.geometryOf(hand).toScreenPoint({0.0f, 0.0f});
            EXPECT_TRUE(target.contains(pointed)) << screen.x << "x" << screen.y << ": the hand at " << pointed.x << ","
                                                  << pointed.y << " misses " << s.control;
        }
    }
}

// A lesson's panel and its OK leave the journey panel, the stars earned so far, the
// first-run help and the corner buttons in sight, at every shape of screen.
TEST(DrivingInterfaceScene, TheLessonLeavesTheReadOutsInSightOnEveryScreen) {
    for (glm::vec2 screen : {glm::vec2(1024, 768), glm::vec2(1280, 720), glm::vec2(1560, 720)}) {
        LevelSceneRun run(1);
        run.ui.setScreenSize(screen);
        ASSERT_TRUE(run.playing());
        run.tick();
        const std::string at = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + ": ";
        // Both the lesson and the help must really be up; otherwise the overlap checks below could
        // pass on panels nobody sees.
        ASSERT_TRUE(run.seen("InsBG")) << at << "the first lesson is up";
        ASSERT_TRUE(run.seen("HelpPanel")) << at;
        for (const char* lesson : {"InsBG", "InsOkButton"}) {
            const engine::UiRect r = run.ui.screenRectOf(*run.runtime.find(lesson, true));
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= screen.x && r.yMax() <= screen.y) << at << lesson;
            // The lesson's two parts are compared with these nine but not with each other. The
            // star slots are only measured here, not required to be visible.
            for (const char* readOut : {"ClockPanel", "EarnedStarSlot1", "EarnedStarSlot2", "EarnedStarSlot3",
                                        "HelpPanel", "PowerPanel", "CameraButton", "Light", "PauseButton"}) {
                const engine::UiRect o = run.ui.screenRectOf(*run.runtime.find(readOut, true));
                const bool apart = r.x >= o.xMax() || o.x >= r.xMax() || r.y >= o.yMax() || o.y >= r.yMax();
                EXPECT_TRUE(apart) << at << lesson << " covers " << readOut;
            }
        }
    }
}

}  // namespace
