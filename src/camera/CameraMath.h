#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Angle and orientation helpers shared by the cameras. Angles in degrees.
namespace camera_math {

// `a` moved toward `b` by the fraction `t` (clamped to [0, 1]) along the shorter way
// round; the result is not wrapped.
float lerpAngle(float a, float b, float t);

// An angle read as (-180, 180], so that a slight downward pitch reads as negative.
float signedDegrees(float degrees);

// The rotation whose forward (+Z) points from `from` to `to` with world up kept up;
// `fallback` when the two points coincide.
glm::quat lookRotation(const glm::vec3& from, const glm::vec3& to, const glm::quat& fallback);

}  // namespace camera_math
