/*
 * Adapts listed scene objects to a screen whose shape differs from the design resolution. It all
 * happens once, on waking: the design and camera aspect ratios are rounded to three decimals and
 * compared, and their quotient becomes the multiplier for the chosen axes of each object's
 * position, rotation or scale. An unusable design resolution, a missing camera or a perspective
 * one ends the work early and leaves the objects as they are. Values are changed in place, so a
 * second pass would adapt already adapted ones.
 */
#include "frontend/UIResolutionSet.h"

#include <spdlog/spdlog.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace {

// The camera's width / height: its own aspect when it has one, else the part of the
// screen its viewport covers (the renderer only measures cameras once it draws).
float cameraAspect(const engine::Camera& camera, const engine::Runtime& runtime) {
    if (camera.aspect && *camera.aspect > 0.0f) return *camera.aspect;
    const glm::vec2 screen = engine::uiScreenSize(runtime);
    // The rectangle's z and w are the viewport's width and height as fractions of the screen.
    const float w = screen.x * camera.viewportRect.z, h = screen.y * camera.viewportRect.w;
    return h > 0.0f ? w / h : 1.0f;
}

bool hasAxis(Direction d, int axis) {
    switch (d) {
        case Direction::X:
            return axis == 0;
        case Direction::Y:
            return axis == 1;
        case Direction::Z:
            return axis == 2;
        case Direction::XY:
            return axis != 2;
        case Direction::YZ:
            return axis != 0;
        case Direction::XZ:
            return axis != 1;
        case Direction::XYZ:
            return true;
    }
    return false;
}

}  // namespace

float UIResolutionSet::RoundTo3(double value) {
    // nearbyint follows the thread's current rounding mode, so the mode is set for this one call
    // and then put back. Exact halves go to the even neighbour: 0.0625 becomes 0.062.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value * 1000.0) / 1000.0;
    std::fesetround(previous);
    return static_cast<float>(r);
}

bool UIResolutionSet::Approximately(float a, float b) {
    const float larger = std::max(std::fabs(a), std::fabs(b));
    // The tolerance grows with the larger value, with a tiny floor so that two zeros still compare
    // as equal.
    return std::fabs(b - a) < std::max(1e-6f * larger, std::numeric_limits<float>::denorm_min() * 8.0f);
}

float UIResolutionSet::AdaptValue(float v, float multiplier, float multiply) {
    const float s = v * multiplier;
    // Works out as v * (multiplier - multiply). With v 10, multiplier 1.2 and multiply 0.5, s is
    // 12 and 5 is taken off, leaving 7; a `multiply` of 0 gives plain scaling.
    return s + (-1.0f / multiplier) * (multiply * s);
}

void UIResolutionSet::awake() {
    if (DefaultRes.x <= 0.0f || DefaultRes.y <= 0.0f) {
        spdlog::warn("UIResolutionSet on \"{}\": the design resolution {}x{} has no aspect ratio", gameObject().name(),
                     DefaultRes.x, DefaultRes.y);
        return;
    }
    defaultAspectRatio = RoundTo3(static_cast<double>(DefaultRes.x) / DefaultRes.y);
    // A camera assigned beforehand wins; the tag is only searched when there is none.
    if (!UICamera)
        if (engine::GameObject* tagged = runtime().findWithTag("MainCamera"))
            UICamera = tagged->getComponent<engine::Camera>();
    if (!UICamera) {
        spdlog::info("No Camera found with the tag MainCamera");
        return;
    }
    if (!UICamera->orthographic) {
        spdlog::info("It works for only OrthoGraphic Cameras");
        return;
    }
    currentAspectRatio = RoundTo3(cameraAspect(*UICamera, runtime()));
    // `orthographicSize` is half the visible height: size 5 at aspect 1.778 gives 10 by 17.78
    // units.
    screenHeight = 2.0f * UICamera->orthographicSize;
    screenWidth = screenHeight * currentAspectRatio;
    isDefaultResolution = Approximately(currentAspectRatio, defaultAspectRatio);
    // Below 1 on a screen narrower than the design: 1.333 / 1.778 is about 0.75.
    Multiplier = currentAspectRatio / defaultAspectRatio;
    // This exit matters: even with a multiplier of 1, a non-zero `Multiply` would still change the
    // objects.
    if (isDefaultResolution) return;
    for (ObjectCustom& entry : UIObjects) adapt(entry);
}

void UIResolutionSet::adapt(ObjectCustom& entry) const {
    if (!entry.MainObject) return;
    engine::Transform& t = entry.MainObject->transform();
    glm::vec3 v;
    switch (entry.transformPropery) {
        case TransformProperty::POSITION:
            v = t.position();
            break;
        case TransformProperty::ROTATION:
            v = t.localEulerAngles();
            // Brings each angle into 0 to 360 before it is multiplied, so -90 is adapted as 270.
            for (int i = 0; i < 3; ++i) v[i] = std::fmod(std::fmod(v[i], 360.0f) + 360.0f, 360.0f);
            break;
        case TransformProperty::SCALE:
            v = t.localScale();
            break;
    }
    for (int axis = 0; axis < 3; ++axis)
        if (hasAxis(entry.direction, axis)) v[axis] = AdaptValue(v[axis], Multiplier, entry.Multiply);
    // The value goes back through the same property it was read from: position in world space,
    // rotation and scale in local space.
    switch (entry.transformPropery) {
        case TransformProperty::POSITION:
            t.setPosition(v);
            break;
        case TransformProperty::ROTATION:
            t.setLocalEulerAngles(v);
            break;
        case TransformProperty::SCALE:
            t.setLocalScale(v);
            break;
    }
}
