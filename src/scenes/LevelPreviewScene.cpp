/*
 * Registers a scene that lays one level's track, scenery and station dressing, stands a train at
 * its starting place and puts the camera behind it. The level object has to be built first,
 * because the train and the camera both take their pose from its TrainPos child. If the layout or
 * the train catalogue cannot be loaded, the error is logged and the scene stays empty.
 */
#include "scenes/LevelPreviewScene.h"

#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"
#include "engine/storage/Resources.h"
#include "scenes/DrivingInterface.h"
#include "scenes/LevelOutdoors.h"
#include "scenes/LevelScenery.h"
#include "scenes/StationDressing.h"
#include "scenes/ThemeStyle.h"
#include "simulation/LevelWorldBuilder.h"
#include "simulation/TrainBuilder.h"
#include "simulation/TrainEntry.h"

void registerLevelPreviewScene(engine::SceneRegistry& registry, int level, int train) {
    registry.add("LevelPreview", [level, train](engine::SceneBuild& build) {
        engine::Scene& scene = build.scene();
        const engine::Resources& resources = engine::Resources::shared();
        std::string error;
        auto layout = loadLevelLayout(resources, level, error);
        TrainCatalogue trains;
        // A failed layout skips the catalogue load, so the logged error is that of the first
        // failure.
        if (!layout || !trains.load(resources, error)) {
            spdlog::error("level preview: {}", error);
            return;
        }
        engine::GameObject& eye = buildLevelOutdoors(scene, &ThemeStyle::of(layout->theme));

        auto& levelObject = scene.createObject("Level" + std::to_string(level));
        LevelWorldBuilder::build(levelObject, *layout);
        LevelScenery::build(levelObject, *layout);
        StationDressing::build(levelObject, *layout);
        engine::GameObject* pos = levelObject.findChild("TrainPos");
        // Trains are numbered from 1 but indexed from 0, and a number out of range is clamped: 0
        // gives entry 0, the same as 1.
        const auto& entry = trains.train(std::clamp(train, 1, TrainCatalogue::kTrainCount) - 1);
        TrainBuilder::build(scene, entry, pos->transform().position(), pos->transform().rotation());

        // Behind the last car, a little to the side of the platform, looking along the train.
        const glm::vec3 back = pos->transform().transformPoint({-7.0f, 6.5f, -TrainBuilder::trainLength(entry) - 16.0f});
        eye.transform().setPosition(back);
        // Multiplied on the right, the tilt is applied in the train's own frame, so the view keeps
        // its angle to the train whichever way the track heads.
        eye.transform().setRotation(pos->transform().rotation() * engine::quatFromEulerDegrees({14.0f, 14.0f, 0.0f}));
        DrivingInterface::build(scene);
    });
}
