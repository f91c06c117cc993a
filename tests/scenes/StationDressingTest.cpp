/*
 * Lays out a level of its own, a straight 900 long with two stops, and checks where its figures
 * end up. The world builder and then the dressing fill the same Level7 object, and the test finds
 * platforms and dressing there by name. Waiting passengers are reached through the returned side
 * lists, the start crowd and the markers through the children of StationDressing.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "level/PassengerAnimation.h"
#include "scenes/StationDressing.h"
#include "simulation/LevelWorldBuilder.h"
#include "simulation/StationPointAnimation.h"

namespace {

LevelLayout twoStations() {
    LevelLayout l;
    l.level = 7;
    l.route = TrackRoute{{0, 0, 0}, 0.0f, {{TrackSegment::Kind::Straight, 900, 0, 0, false}}};
    l.trainStart = 100.0f;
    l.startSide = LevelLayout::Side::Right;
    // The stops differ in both side and number of passengers, so a mix-up shows in the counts: 3
    // on the left at the first, 5 on the right at the second.
    l.stations = {{400.0f, LevelLayout::Side::Left}, {700.0f, LevelLayout::Side::Right}};
    l.passengers = {3, 5};
    l.startPassengers = 2;
    return l;
}

// The figure's origin must fall within the platform's world box in x and z and within 0.05 of its
// top, so a figure sunk into the platform fails as a floating one does.
bool standsOn(const engine::GameObject& figure, const engine::GameObject& platform) {
    const auto bounds = platform.getComponent<engine::MeshRenderer>()->worldBounds();
    const glm::vec3 p = figure.transform().position();
    return p.x >= bounds.min.x && p.x <= bounds.max.x && p.z >= bounds.min.z && p.z <= bounds.max.z &&
           std::abs(p.y - bounds.max.y) < 0.05f;
}

// Each station's waiting passengers stand on its platform and are listed by its side
// for the level controller; the crowd at the start waves and is nobody's passenger.
TEST(StationDressing, PassengersWaitOnTheirPlatformListedByItsSide) {
    engine::Runtime runtime;
    auto& level = runtime.scene().createObject("Level7");
    const LevelLayout layout = twoStations();
    LevelWorldBuilder::build(level, layout);
    const auto stations = StationDressing::build(level, layout);

    ASSERT_EQ(stations.size(), 2u);
    EXPECT_EQ(stations[0]._characterInStationLeftSide.size(), 3u);
    EXPECT_TRUE(stations[0]._characterInStationRightSide.empty());
    EXPECT_TRUE(stations[1]._characterInStationLeftSide.empty());
    EXPECT_EQ(stations[1]._characterInStationRightSide.size(), 5u);
    for (std::size_t s = 0; s < stations.size(); ++s) {
        // Platforms are named from 1 while the list counts from 0: stations[0] goes with
        // Platform1.
        const auto* platform = level.findChild("Platform" + std::to_string(s + 1));
        ASSERT_NE(platform, nullptr);
        for (const auto* side : {&stations[s]._characterInStationLeftSide, &stations[s]._characterInStationRightSide})
            for (const auto* figure : *side) {
                EXPECT_TRUE(standsOn(*figure, *platform)) << figure->name();
                EXPECT_NE(figure->getComponent<PassengerAnimation>(), nullptr);
            }
    }
    const auto* start = level.findChild("StartPlatform");
    const auto* dressing = level.findChild("StationDressing");
    ASSERT_NE(dressing, nullptr);
    int waving = 0, markers = 0;
    for (std::size_t i = 0; i < dressing->childCount(); ++i) {
        const auto& o = dressing->child(i);
        if (o.getComponent<StationPointAnimation>()) ++markers;
        // The start crowd is told apart by isWave; a passenger animation without it is not counted
        // here.
        if (const auto* a = o.getComponent<PassengerAnimation>(); a && a->isWave) {
            ++waving;
            EXPECT_TRUE(standsOn(o, *start)) << o.name();
        }
    }
    EXPECT_EQ(waving, 2);
    EXPECT_EQ(markers, 2) << "one pulsing marker per stop";
}

}  // namespace
