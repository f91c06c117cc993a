/*
 * Stateless helpers that find the shorter turn between angles, give an angle a sign and aim a
 * left-handed rotation.
 */
#include "camera/CameraMath.h"

#include <algorithm>
#include <cmath>

namespace camera_math {

float lerpAngle(float a, float b, float t) {
    // From 350 to 10, fmod gives -340, which becomes 20, so t = 0.5 returns 360.
    float delta = std::fmod(b - a, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * std::clamp(t, 0.0f, 1.0f);
}

float signedDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    // 350 becomes -10, and -180 becomes 180.
    if (d <= -180.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

glm::quat lookRotation(const glm::vec3& from, const glm::vec3& to, const glm::quat& fallback) {
    const glm::vec3 offset = to - from;
    const float length = glm::length(offset);
    // Dividing by a length this small would give no usable direction.
    if (length < 1e-6f) return fallback;
    const glm::vec3 dir = offset / length;
    // Straight up or down: any heading will do, keep world forward as the picture's top.
    const glm::vec3 up = std::abs(dir.y) > 0.9999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::quatLookAtLH(dir, up);
}

}  // namespace camera_math
