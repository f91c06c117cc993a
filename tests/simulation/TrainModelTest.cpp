#include <gtest/gtest.h>

#include <set>

#include "engine/storage/Resources.h"
#include "simulation/TrainBuilder.h"
#include "simulation/TrainEntry.h"
#include "simulation/TrainModel.h"

namespace {

const TrainCatalogue& shipped() {
    static TrainCatalogue catalogue = [] {
        TrainCatalogue c;
        std::string error;
        if (!c.load(engine::Resources(RAILWRIGHT_ASSET_DIR), error)) ADD_FAILURE() << error;
        return c;
    }();
    return catalogue;
}

train_model::Frame frameFor(const TrainEntry& e, float length, bool car) {
    train_model::Frame f;
    f.length = length;
    f.bodyBottom = 2.0f * e.wheelRadius + 0.1f;
    f.wheelRadius = e.wheelRadius;
    f.width = TrainBuilder::kBodyWidth;
    f.height = TrainBuilder::kBodyHeight;
    f.axles = {length * 0.5f - e.wheelRadius - 0.9f, -(length * 0.5f - e.wheelRadius - 0.9f)};
    if (car) f.doors = {length * 0.25f, -length * 0.25f}, f.doorHalfLength = 0.45f;
    return f;
}

// Every look, on every shipped train's wheels and lengths, stays inside the space a
// train may fill: clear of the platform edges (1.7 m from the centre line, 0.9 m high),
// under the tunnels' roofs, and within its own length so coupled vehicles never overlap.
TEST(TrainModel, EveryLookFitsTheLoadingGauge) {
    const TrainEntry& base = shipped().train(0);
    for (const auto& look : train_model::engineLooks()) {
        for (float radius : {0.45f, 0.55f}) {
            TrainEntry e = base;
            e.engineLook = look;
            e.wheelRadius = radius;
            const engine::Bounds b = train_model::engineBody(e, frameFor(e, 7.0f, false)).bounds();
            SCOPED_TRACE(look);
            EXPECT_LE(std::max(-b.min.x, b.max.x), 1.6f);
            EXPECT_LE(b.max.y, 5.0f);
            EXPECT_GE(b.min.y, 0.0f) << "nothing below the rails' top";
            EXPECT_LE(std::max(-b.min.z, b.max.z), 3.5f + 0.45f) << "buffers may reach into the gap, no further";
        }
    }
    for (const auto& look : train_model::carLooks()) {
        TrainEntry e = base;
        e.carLook = look;
        const engine::Bounds b = train_model::carBody(e, frameFor(e, 8.5f, true)).bounds();
        SCOPED_TRACE(look);
        EXPECT_LE(std::max(-b.min.x, b.max.x), 1.6f);
        EXPECT_LE(b.max.y, 5.0f);
        EXPECT_LE(std::max(-b.min.z, b.max.z), 4.25f + 0.45f);
    }
}

// Ten trains that look like ten trains: no two engines share a look, and every look
// makes a shape of its own.
TEST(TrainModel, TheTenShippedEnginesAreTenDifferentShapes) {
    std::set<std::string> engines;
    std::set<std::size_t> shapes;
    for (int i = 0; i < TrainCatalogue::kTrainCount; ++i) {
        const TrainEntry& e = shipped().train(i);
        engines.insert(e.engineLook);
        shapes.insert(train_model::engineBody(e, frameFor(e, e.engine.length, false)).triangleCount());
    }
    EXPECT_EQ(engines.size(), 10u);
    EXPECT_EQ(shapes.size(), 10u);
}

}  // namespace
