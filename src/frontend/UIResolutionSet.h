#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

enum class TransformProperty : std::int32_t { POSITION = 0, ROTATION = 1, SCALE = 2 };
enum class Direction : std::int32_t { X = 0, Y = 1, Z = 2, XY = 3, YZ = 4, XZ = 5, XYZ = 6 };

// One object the resolution adapter moves, turns or scales, and along which axes.
struct ObjectCustom {
    engine::GameObject* MainObject = nullptr;
    TransformProperty transformPropery = TransformProperty::POSITION;
    Direction direction = Direction::X;
    float Multiply = 0.0f;
};

// Adapts a layout made for one aspect ratio (DefaultRes) to the screen's, once, when
// it is created: it measures the orthographic camera (UICamera, or the camera tagged
// "MainCamera"), sets the static Multiplier (current ratio / design ratio) that
// adjustToScreen and the helpers below use, and adapts the listed objects when the
// ratios differ.
class UIResolutionSet : public engine::Component {
public:
    engine::Camera* UICamera = nullptr;
    glm::vec2 DefaultRes{1280.0f, 720.0f};  // width, height
    std::vector<ObjectCustom> UIObjects;
    float screenHeight = 0.0f;
    float screenWidth = 0.0f;
    float currentAspectRatio = 0.0f;
    float defaultAspectRatio = 0.0f;

    // Kept from the last adapter that ran, for every later scene.
    static inline float Multiplier = 0.0f;
    static inline bool isDefaultResolution = false;

    void awake() override;

    static float newPosX(float x) { return Multiplier * x; }
    static float newScaleValue(float v) { return Multiplier * v; }
    static glm::vec3 checkScale(glm::vec3 s) { return {s.x * Multiplier, s.y * Multiplier, s.z}; }

    // Rounds to 3 decimals, a half going to the even neighbour.
    static float RoundTo3(double value);
    // Equal up to a millionth of the larger magnitude (or the float's smallest steps).
    static bool Approximately(float a, float b);
    // The new value of one coordinate of an adapted object.
    static float AdaptValue(float v, float multiplier, float multiply);

private:
    void adapt(ObjectCustom& entry) const;
};
