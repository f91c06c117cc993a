/*
 * Creates the environment, the sun and the main camera as three scene objects and returns the
 * camera's, still unplaced. Without a style the sky and fog colours keep the Environment's
 * defaults.
 */
#include "scenes/LevelOutdoors.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "scenes/ThemeStyle.h"

engine::GameObject& buildLevelOutdoors(engine::Scene& scene, const ThemeStyle* style) {
    auto& air = scene.createObject("Environment").addComponent<engine::Environment>();
    if (style) {
        air.skyTop = style->skyTop;
        air.skyHorizon = style->skyHorizon;
        // Fog in the horizon's colour lets distant ground fade into the sky.
        air.fogColour = style->skyHorizon;
    }
    air.fogStart = 120.0f;
    air.fogEnd = 900.0f;
    auto& sun = scene.createObject("Sun");
    sun.transform().setLocalEulerAngles({50.0f, -30.0f, 0.0f});
    sun.addComponent<engine::Light>(engine::LightType::Directional, glm::vec3(1.0f, 0.93f, 0.8f), 1.05f).castShadows =
        true;

    engine::GameObject& eye = scene.createObject("Main Camera");
    eye.setTag("MainCamera");
    auto& camera = eye.addComponent<engine::Camera>();
    camera.fieldOfView = 55.0f;
    // The far plane lies beyond the fog's end at 900, so objects are cut off only where fog
    // already covers them.
    camera.farClipPlane = 1500.0f;
    return eye;
}
