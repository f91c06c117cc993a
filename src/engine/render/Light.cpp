/*
 * Reads a light's aim and place from its object's transform on demand.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"

namespace engine {

glm::vec3 Light::direction() const { return transform().forward(); }
glm::vec3 Light::position() const { return transform().position(); }

}  // namespace engine
