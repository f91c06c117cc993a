/*
 * Turns a camera's settings and its object's transform into matrices, and converts points between
 * the world and the screen with them. The aspect ratio feeds the projection, which is combined
 * with the view matrix for both conversions, so drawing and picking agree as long as the pixel
 * size and viewport are current. The layer distance checks and the search for the main camera
 * stand apart from this path.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"

namespace engine {

float Camera::cullDistance(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return farClipPlane;
    const float d = layerCullDistances_[static_cast<std::size_t>(layer)];
    // A layer distance can only shorten the view: with a far plane of 1000, 200 gives 200, but
    // 1500 gives 1000.
    return d > 0.0f ? std::min(d, farClipPlane) : farClipPlane;
}

bool Camera::drawsAtDistance(int layer, float distance) const { return distance <= cullDistance(layer); }

float Camera::effectiveAspect() const {
    if (aspect && *aspect > 0.0f) return *aspect;
    const float w = static_cast<float>(pixelSize_.x) * viewportRect.z;
    const float h = static_cast<float>(pixelSize_.y) * viewportRect.w;
    // An empty viewport would divide by zero or give a zero aspect, so it falls back to 16:9.
    return h > 0.0f && w > 0.0f ? w / h : 16.0f / 9.0f;
}

glm::mat4 Camera::viewMatrix() const {
    // Scale is ignored: a camera sees the same whatever its object's size. The mirror
    // in Z turns the game's forward (+Z) into the picture's depth (-Z in view space).
    const Transform& t = transform();
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = effectiveAspect();
    if (orthographic)
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                          nearClipPlane, farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // In perspective, w is zero for a point level with the camera; it is put at the viewport's
    // centre instead of dividing by zero.
    const glm::vec2 ndc = clip.w != 0.0f ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
    const glm::vec2 size(pixelSize_);
    const glm::vec2 origin = glm::vec2(viewportRect.x, viewportRect.y) * size;
    const glm::vec2 extent = glm::vec2(viewportRect.z, viewportRect.w) * size;
    return {origin + (ndc * 0.5f + 0.5f) * extent, -view.z};
}

Ray Camera::screenPointToRay(const glm::vec2& pixel) const {
    const glm::vec2 size(pixelSize_);
    const glm::vec2 origin = glm::vec2(viewportRect.x, viewportRect.y) * size;
    const glm::vec2 extent = glm::vec2(viewportRect.z, viewportRect.w) * size;
    const glm::vec2 ndc = (pixel - origin) / extent * 2.0f - 1.0f;
    const glm::mat4 inv = glm::inverse(viewProjectionMatrix());
    // Unprojecting the pixel at both ends of the depth range works for perspective and
    // orthographic alike. The ray therefore starts on the near plane, not at the camera.
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

Camera* Camera::main(Runtime& runtime) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    for (Scene* scene : {&runtime.scene(), &runtime.persistentScene()}) {
        scene->forEachObject([&](GameObject& o) {
            // This return only skips one object; the walk itself goes on.
            if (tagged || !o.activeInHierarchy()) return;
            auto* cam = o.getComponent<Camera>();
            if (!cam || !cam->enabled()) return;
            if (o.compareTag("MainCamera"))
                tagged = cam;
            else if (!first)
                first = cam;
        });
        // An untagged find is not returned yet, since a tagged camera among the persistent objects
        // still beats it.
        if (tagged) return tagged;
    }
    return first;
}

}  // namespace engine
