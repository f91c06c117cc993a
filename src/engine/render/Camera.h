#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class Runtime;

enum class ClearFlags { Sky, SolidColour, DepthOnly, Nothing };

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// Looks along its object's forward (+Z) with +X to the right of the picture and +Y up.
// Cameras draw in rising `depth` order, each into its viewport rectangle.
class Camera : public Component {
public:
    static constexpr int kLayerCount = 32;

    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees (perspective)
    float orthographicSize = 5.0f;  // half the visible height in world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Width / height; unset follows the viewport.
    std::optional<float> aspect;
    // Normalised viewport (x, y, width, height), origin bottom-left.
    glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    ClearFlags clearFlags = ClearFlags::Sky;
    glm::vec4 backgroundColour{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: draw layer n
    bool renderShadows = true;

    // Per layer, the furthest distance at which objects of that layer are drawn;
    // 0 means the far clip plane.
    const std::array<float, kLayerCount>& layerCullDistances() const { return layerCullDistances_; }
    void setLayerCullDistances(const std::array<float, kLayerCount>& distances) { layerCullDistances_ = distances; }
    float cullDistance(int layer) const;
    // Whether something of `layer` whose nearest point is `distance` away is drawn.
    bool drawsAtDistance(int layer, float distance) const;
    bool drawsLayer(int layer) const { return layer >= 0 && layer < kLayerCount && (cullingMask >> layer) & 1u; }

    // Size of the picture in pixels, set by the renderer each frame (1280 x 720 until
    // something renders, so headless logic still gets sensible numbers).
    glm::ivec2 pixelSize() const { return pixelSize_; }
    void setPixelSize(glm::ivec2 size) { pixelSize_ = size; }
    float effectiveAspect() const;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    // Pixels with the origin bottom-left; z is the distance in front of the camera.
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    Ray screenPointToRay(const glm::vec2& pixel) const;

    // The camera tagged "MainCamera" (active and enabled), else the first such camera
    // in the current scene, then among the persistent objects; null if none.
    static Camera* main(Runtime& runtime);

private:
    std::array<float, kLayerCount> layerCullDistances_{};
    glm::ivec2 pixelSize_{1280, 720};
};

}  // namespace engine
