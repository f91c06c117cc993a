#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Resources.h"
#include "simulation/HornBoardFaces.h"
#include "simulation/LevelWorldBuilder.h"
#include "simulation/SpeedSignMaterials.h"
#include "simulation/TrafficModels.h"
#include "simulation/TrainAIEnableOnTrigger.h"
#include "simulation/OnTriggerFunctionalities.h"
#include "simulation/TrackChangeHandler.h"
#include "simulation/TrackChangerIndicator.h"
#include "simulation/TrainSignalController.h"
#include "simulation/TriggerPropertiesForTrain.h"
#include "state/AllLevelsData.h"
#include "state/GlobalVariables.h"

namespace {

using engine::GameObject;
using K = eTRIGGER_STATE;

std::vector<TriggerPropertiesForTrain*> volumesOf(GameObject& levelObject, K kind) {
    std::vector<TriggerPropertiesForTrain*> out;
    for (auto* t : levelObject.getComponentsInChildren<TriggerPropertiesForTrain>(true))
        if (t->mTriggerState == kind) out.push_back(t);
    return out;
}

// Every shipped level as built: each trackside device has what it needs to work, and
// the devices follow the difficulty curve (crossings from level 4, switches from 13
// with some fake windows from 16, signals from 23 where the clock leaves time to wait).
TEST(LevelContent, EveryDeviceOfEveryLevelHasWhatItNeeds) {
    const engine::Resources resources(RAILWRIGHT_ASSET_DIR);
    AllLevelsData::SetResources(&resources);
    AllLevelsData::loadXmlData();
    int fakeWindows = 0;
    int levelsWithSignals = 0;
    for (int level = 1; level <= 50; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::string error;
        auto layout = loadLevelLayout(resources, level, error);
        ASSERT_TRUE(layout) << error;
        ASSERT_TRUE(AllLevelsData::GetMyLeveldata(level));
        EXPECT_EQ(static_cast<int>(layout->stations.size()), AllLevelsData::LevelStops);

        engine::Runtime runtime;
        GameObject& levelObject = runtime.createObject("Level");
        LevelWorldBuilder::build(levelObject, *layout);

        GameObject* switches = levelObject.findChild("Switches");
        const std::size_t switchCount = switches ? switches->childCount() : 0;
        EXPECT_EQ(switchCount, layout->switches.size());
        for (std::size_t i = 0; i < switchCount; ++i) {
            auto* handler = switches->child(i).getComponent<TrackChangeHandler>();
            ASSERT_NE(handler, nullptr);
            ASSERT_TRUE(handler->_CurrentTrack && handler->_NewTrack);
            EXPECT_GE(handler->_CurrentTrack->childCount(), 3u);
        }
        const auto windows = volumesOf(levelObject, K::DirectionChangeEnable);
        EXPECT_EQ(windows.size(), switchCount) << "one window before each switch";
        for (auto* w : windows) {
            auto* lights = w->gameObject().getComponent<TrackChangerIndicator>();
            ASSERT_NE(lights, nullptr);
            for (auto* light : lights->_PathIndicator) EXPECT_NE(light, nullptr);
            EXPECT_NE(w->mDirection, eDIRECTION_TO_CHANGE::None);
            if (w->mb_IsFakeDirectionAvalaiable) {
                ++fakeWindows;
                EXPECT_GE(level, 16) << "fake directions come later";
                EXPECT_NE(w->mFakeDirection, eDIRECTION_TO_CHANGE::None);
            }
        }
        EXPECT_EQ(volumesOf(levelObject, K::DirectionChangeDisable).size(), switchCount);

        const auto alerts = volumesOf(levelObject, K::TrainSignalAlert);
        EXPECT_EQ(alerts.size(), layout->signals.size());
        for (auto* a : alerts) {
            auto* signal = a->gameObject().getComponent<TrainSignalController>();
            ASSERT_NE(signal, nullptr);
            EXPECT_NE(signal->mg_signalIndicator, nullptr);
            EXPECT_TRUE(signal->SignalEffect[0] && signal->SignalEffect[1]);
            ASSERT_NE(signal->_trainAlertExitCollider, nullptr);
            auto* exit = signal->_trainAlertExitCollider->gameObject().getComponent<TriggerPropertiesForTrain>();
            ASSERT_NE(exit, nullptr);
            EXPECT_EQ(exit->mTriggerState, K::TrainSignalAlertExit);
        }

        const auto gates = volumesOf(levelObject, K::HornGateClose);
        EXPECT_EQ(gates.size(), layout->crossings.size());
        for (auto* g : gates) {
            auto* crossing = g->gameObject().getComponent<OnTriggerFunctionalities>();
            ASSERT_NE(crossing, nullptr);
            EXPECT_TRUE(crossing->_Gates[0] && crossing->_Gates[1]);
        }
        // The gates close while the driver is sounding the horn for the crossing.
        for (const auto& c : layout->crossings) {
            bool inHornZone = false;
            for (const auto& z : layout->hornZones)
                inHornZone = inHornZone || (c.closeAt >= z.at && c.closeAt <= z.at + z.length);
            EXPECT_TRUE(inHornZone) << "crossing at " << c.at;
        }

        EXPECT_EQ(layout->switches.empty(), level < 13);
        if (level < 23) {
            EXPECT_TRUE(layout->signals.empty());
        } else if (!layout->signals.empty()) {
            ++levelsWithSignals;
        }
        if (level >= 4 && level <= 12) {
            EXPECT_FALSE(layout->crossings.empty());
        }
    }
    EXPECT_GT(fakeWindows, 5);
    // A leg whose clock leaves no time for a wait gets no signal.
    EXPECT_GE(levelsWithSignals, 25) << "of the 28 levels from 23 on";
}

// Every horn zone of every shipped level is announced by a whistle board beside the
// line, far enough ahead that a driver at the fastest limit the signs allow on the
// approach has three seconds and more to reach for the horn, and not so far that the
// board could be taken for another zone's; its plate gives the metres to the zone.
// Every speed-limit sign shows the number its volume sets, on the volume.
TEST(LevelContent, EveryRuleOfEveryLevelIsShownBesideTheLine) {
    const engine::Resources resources(RAILWRIGHT_ASSET_DIR);
    int zones = 0;
    for (int level = 1; level <= 50; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::string error;
        auto layout = loadLevelLayout(resources, level, error);
        ASSERT_TRUE(layout) << error;
        engine::Runtime runtime;
        GameObject& levelObject = runtime.createObject("Level");
        LevelWorldBuilder::build(levelObject, *layout);
        runtime.tick(1.0f / 60.0f);  // the signs put their faces on

        // What the signs say, by where they stand along the line.
        std::vector<std::pair<float, int>> shown;
        for (std::size_t i = 0; i < layout->speedLimits.size(); ++i) {
            GameObject* face = levelObject.findChild("SpeedSign" + std::to_string(i + 1) + "/Face");
            ASSERT_NE(face, nullptr);
            const auto* material = face->getComponent<engine::MeshRenderer>()->sharedMaterial().get();
            const auto index = SpeedSignMaterials::IndexOf(layout->speedLimits[i].limit);
            ASSERT_TRUE(index) << "a limit of " << layout->speedLimits[i].limit << " has no sign face";
            EXPECT_EQ(material, SpeedSignMaterials::Shared()[*index].get());
            shown.push_back({layout->speedLimits[i].at, layout->speedLimits[i].limit});
        }
        const TrackPath path(layout->route);
        for (std::size_t i = 0; i < layout->hornZones.size(); ++i) {
            const auto& zone = layout->hornZones[i];
            ++zones;
            GameObject* board = levelObject.findChild("HornBoard" + std::to_string(i + 1));
            ASSERT_NE(board, nullptr) << "horn zone at " << zone.at;
            EXPECT_LT(glm::distance(board->transform().position(), path.at(zone.boardAt).position), 5.0f);
            const auto metres = HornBoardFaces::MetresOn(
                board->findChild("Plate")->getComponent<engine::MeshRenderer>()->sharedMaterial().get());
            ASSERT_TRUE(metres);
            const float lead = zone.at - zone.boardAt;
            EXPECT_NEAR(static_cast<float>(*metres), lead, 5.0f) << "the plate tells the distance";
            int fastest = 0;
            for (const auto& [at, limit] : shown)
                if (at <= zone.at) fastest = limit;  // in force at the zone...
            for (const auto& [at, limit] : shown)
                if (at > zone.boardAt - 250.0f && at <= zone.at) fastest = std::max(fastest, limit);  // ...or before
            const float speed = std::sqrt(5.0f * static_cast<float>(fastest));
            EXPECT_GE(lead, 3.0f * speed) << "horn zone at " << zone.at << " under a limit of " << fastest;
            EXPECT_LE(lead, 250.0f);
            if (i > 0) {
                EXPECT_GT(zone.boardAt, layout->hornZones[i - 1].at + layout->hornZones[i - 1].length);
            }
        }
    }
    EXPECT_GT(zones, 70);
}

// Every single-track stretch of the shipped levels, its oncoming train moved as the
// game moves it from the moment the signal turns red: a driver who waits short of the
// red signal is never touched and finds the line clear when it turns green; one who
// runs the red at the line's limit meets the train on the line.
TEST(LevelContent, ASingleTrackStretchIsSafeOnlyForTheDriverWhoWaits) {
    const engine::Resources resources(RAILWRIGHT_ASSET_DIR);
    int stretches = 0;
    for (int level = 1; level <= 50; ++level) {
        std::string error;
        auto layout = loadLevelLayout(resources, level, error);
        ASSERT_TRUE(layout) << error;
        if (layout->traffic.singleTracks.empty()) continue;
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_GE(level, 33) << "single-track stretches belong to the late levels";
        engine::Runtime runtime;
        GameObject& levelObject = runtime.createObject("Level");
        LevelWorldBuilder::build(levelObject, *layout);
        runtime.tick(1.0f / 60.0f);
        GlobalVariables::mGameState = eGAME_STATE::GamePlay;
        const TrackPath path(layout->route);
        for (std::size_t k = 0; k < layout->traffic.singleTracks.size(); ++k) {
            ++stretches;
            const auto& stretch = layout->traffic.singleTracks[k];
            const auto signal = std::find_if(layout->signals.begin(), layout->signals.end(),
                                             [&](const auto& sg) { return std::abs(sg.at - stretch.at) < 1.0f; });
            ASSERT_NE(signal, layout->signals.end()) << "a signal guards the stretch at " << stretch.at;
            const std::string n = std::to_string(k + 1);
            GameObject* train = levelObject.findChild("Traffic/SingleTrackTrain" + n);
            GameObject* start = levelObject.findChild("Traffic/SingleTrackStart" + n);
            ASSERT_TRUE(train && start);
            EXPECT_NEAR(path.nearestDistance(start->transform().position()), signal->alertAt, 2.0f)
                << "it sets off as the signal turns red";
            int limit = 0;
            for (const auto& sl : layout->speedLimits)
                if (sl.at <= signal->alertAt) limit = sl.limit;
            const float runner = std::sqrt(5.0f * static_cast<float>(limit));
            const float half = TrafficModels::aiTrainLength(stretch.cars) * 0.5f;
            // Where the oncoming train's body is: points from its rear to its front, as
            // (distance along the line, distance off it).
            auto body = [&] {
                std::vector<std::pair<float, float>> out;
                const glm::vec3 at = train->transform().position(), ahead = train->transform().forward();
                for (float f = -half; f <= half + 0.01f; f += half / 4.0f) {
                    float off = 0.0f;
                    const float along = path.nearestDistance(at + ahead * f, &off);
                    out.push_back({along, std::abs(off)});
                }
                return out;
            };
            constexpr float kOnTheLine = 3.2f;  // half of each train's width, and room
            start->getComponent<TrainAIEnableOnTrigger>()->OnTriggerToEnableAIMovement();
            bool metTheRunner = false, touchedTheWaiter = false;
            const float frame = 1.0f / 30.0f;
            for (float t = 0.0f; t < signal->redTime + 5.0f; t += frame) {
                runtime.tick(frame);
                const float runnerFront = signal->alertAt + runner * t;
                for (const auto& [along, off] : body()) {
                    if (off >= kOnTheLine) continue;
                    if (along <= runnerFront && along >= runnerFront - 40.0f) metTheRunner = true;
                    // The waiting train: its front 12 m short of the signal.
                    if (along <= signal->at - 12.0f + 1.0f && along >= signal->at - 12.0f - 80.0f)
                        touchedTheWaiter = true;
                    if (t >= signal->redTime) ADD_FAILURE() << "still on the line when the signal clears, at " << along;
                }
            }
            EXPECT_TRUE(metTheRunner) << "a driver running the red at " << limit << " misses the oncoming train";
            EXPECT_FALSE(touchedTheWaiter);
        }
    }
    GlobalVariables::ResetToInitialValues();
    EXPECT_GE(stretches, 8);
}

}  // namespace
