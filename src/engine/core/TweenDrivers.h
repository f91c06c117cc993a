#pragma once

// The concrete things a tween can move; Tweens builds them, nothing else needs to.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Tween.h"
#include "engine/core/TweenState.h"

namespace engine {

class Transform;

// Component masks for vector values: bit i is component i.
inline constexpr unsigned kAllAxes = 0xF;
inline constexpr unsigned kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxisW = 8;

std::unique_ptr<TweenDriver> makePositionDriver(Transform& t, Space space, const glm::vec3& end, unsigned mask);
std::unique_ptr<TweenDriver> makeRotationDriver(Transform& t, Space space, const glm::quat& end);
std::unique_ptr<TweenDriver> makeTurnDriver(Transform& t, const glm::vec3& localAxis, float degrees);
std::unique_ptr<TweenDriver> makeScaleDriver(Transform& t, const glm::vec3& end);

enum class ShakeKind { Position, Rotation };
std::unique_ptr<TweenDriver> makeShakeDriver(Transform& t, ShakeKind kind, const glm::vec3& strength, int vibrato,
                                             float randomness, std::uint64_t seed);

// Values reached through a getter and a setter. A null getter needs `from`.
std::unique_ptr<TweenDriver> makeFunctionDriver(std::function<float()> get, std::function<void(float)> set, float end);
std::unique_ptr<TweenDriver> makeFunctionDriver(std::function<int()> get, std::function<void(int)> set, int end);
std::unique_ptr<TweenDriver> makeFunctionDriver(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                                                const glm::vec2& end, unsigned mask = kAllAxes);
std::unique_ptr<TweenDriver> makeFunctionDriver(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                                                const glm::vec3& end, unsigned mask = kAllAxes);
std::unique_ptr<TweenDriver> makeFunctionDriver(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                                                const glm::vec4& end, unsigned mask = kAllAxes);

}  // namespace engine
