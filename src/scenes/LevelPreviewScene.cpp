#include "scenes/LevelPreviewScene.h"

#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/storage/Resources.h"
#include "scenes/DrivingInterface.h"
#include "scenes/LevelScenery.h"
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
        if (!layout || !trains.load(resources, error)) {
            spdlog::error("level preview: {}", error);
            return;
        }
        const ThemeStyle& style = ThemeStyle::of(layout->theme);
        auto& air = scene.createObject("Environment").addComponent<engine::Environment>();
        air.skyTop = style.skyTop;
        air.skyHorizon = style.skyHorizon;
        air.fogColour = style.skyHorizon;
        air.fogStart = 120.0f;
        air.fogEnd = 900.0f;
        auto& sun = scene.createObject("Sun");
        sun.transform().setLocalEulerAngles({50.0f, -30.0f, 0.0f});
        sun.addComponent<engine::Light>(engine::LightType::Directional, glm::vec3(1.0f, 0.93f, 0.8f), 1.05f);

        auto& levelObject = scene.createObject("Level" + std::to_string(level));
        LevelWorldBuilder::build(levelObject, *layout);
        LevelScenery::build(levelObject, *layout);
        engine::GameObject* pos = levelObject.findChild("TrainPos");
        const auto& entry = trains.train(std::clamp(train, 1, TrainCatalogue::kTrainCount) - 1);
        TrainBuilder::build(scene, entry, pos->transform().position(), pos->transform().rotation());

        // Behind the last car, a little to the side of the platform, looking along the train.
        auto& eye = scene.createObject("Main Camera");
        eye.setTag("MainCamera");
        const glm::vec3 back = pos->transform().transformPoint({-7.0f, 6.5f, -TrainBuilder::trainLength(entry) - 16.0f});
        eye.transform().setPosition(back);
        eye.transform().setRotation(pos->transform().rotation() * engine::quatFromEulerDegrees({14.0f, 14.0f, 0.0f}));
        auto& camera = eye.addComponent<engine::Camera>();
        camera.fieldOfView = 55.0f;
        camera.farClipPlane = 1500.0f;
        DrivingInterface::build(scene);
    });
}
