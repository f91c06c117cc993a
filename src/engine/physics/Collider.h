#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Aabb.h"

namespace engine {

class Rigidbody;

namespace detail {
struct ColliderBinding;
struct ShapeData;
class Simulation;
class Assembly;
}  // namespace detail

// A shape that takes part in physics. A collider on an object with a Rigidbody, or on
// a child of one, moves with that body (colliders of one body form one compound);
// a collider without a body above it is static (kinematic once something moves it).
// A trigger collider does not push: it reports objects entering and leaving it.
// Switching the component off or deactivating its object takes it out of the world.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);

    // Offset of the shape in the object's local space.
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center);

    // Surface friction. Two colliders meet at the product of their frictions; the
    // default (the square root of 0.6) makes two default surfaces meet at 0.6.
    static constexpr float kDefaultFriction = 0.77459667f;
    float friction() const { return friction_; }
    void setFriction(float friction);  // negative values count as 0
    // Friction scale along each of the collider's local axes ((1, 1, 1): the same every
    // way), to let a wheel slide sideways while it grips along the rail. Applies to
    // scenery and to bodies made of this one collider.
    glm::vec3 anisotropicFriction() const { return anisotropicFriction_; }
    void setAnisotropicFriction(const glm::vec3& scale);

    // The body this collider belongs to: the nearest enabled Rigidbody on its object
    // or an ancestor.
    Rigidbody* attachedRigidbody() const;

    // World-space box around the shape.
    virtual Aabb bounds() const;

    // Whether the physics world currently holds this collider.
    bool inWorld() const { return binding_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

protected:
    // Geometry changed: the shape is rebuilt before the next step.
    void shapeChanged();

    // Fills `out` with the Bullet shape for the given absolute world scale. `convex`
    // asks for a convex stand-in where the shape is a mesh (moving bodies, triggers).
    virtual void buildShape(detail::ShapeData& out, const glm::vec3& scale, bool convex) const = 0;
    // Volume at the given scale, to share a body's mass between its colliders.
    virtual float volume(const glm::vec3& scale) const = 0;
    // Box around the shape in the object's local space (center included).
    virtual Aabb localBounds() const = 0;

private:
    friend class detail::Simulation;
    friend class detail::Assembly;

    detail::ColliderBinding* binding_ = nullptr;
    glm::vec3 center_{0.0f};
    glm::vec3 anisotropicFriction_{1.0f};
    float friction_ = kDefaultFriction;
    bool isTrigger_ = false;
};

}  // namespace engine
