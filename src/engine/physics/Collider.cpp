/*
 * Keeps a collider's settings and reports changes to the simulation. binding_ is non-null while
 * the physics world holds the collider; the setters store their value and queue the binding if
 * there is one. A change of geometry goes through shapeChanged(), which also marks the shape
 * stale.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Simulation.h"

namespace engine {

Collider::~Collider() {
    if (binding_) binding_->sim->detach(*this, false);
}

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (binding_) binding_->sim->queue(*binding_);
}

void Collider::setCenter(const glm::vec3& center) {
    center_ = center;
    if (binding_) binding_->sim->queue(*binding_);
}

void Collider::setFriction(float friction) {
    // Written this way round, the test turns NaN into 0 as well.
    friction_ = friction > 0.0f ? friction : 0.0f;
    if (binding_) binding_->sim->queue(*binding_);
}

void Collider::setAnisotropicFriction(const glm::vec3& scale) {
    anisotropicFriction_ = glm::max(scale, glm::vec3(0.0f));
    if (binding_) binding_->sim->queue(*binding_);
}

void Collider::shapeChanged() {
    if (!binding_) return;
    binding_->shapeStale = true;
    binding_->sim->queue(*binding_);
}

// The search starts at the collider's own object and climbs; a disabled body is passed over, so
// one further up can take its place.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

Aabb Collider::bounds() const {
    const Aabb local = localBounds();
    const glm::mat4 m = transform().localToWorld();
    Aabb out;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: i = 5 takes max x, min y and max z.
        const glm::vec3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                               (i & 4) ? local.max.z : local.min.z);
        const glm::vec3 p(m * glm::vec4(corner, 1.0f));
        // The first corner replaces the default box, which would otherwise pull in the world
        // origin.
        if (i == 0)
            out.min = out.max = p;
        else
            out.encapsulate(p);
    }
    return out;
}

void Collider::onEnable() {
    if (auto* sim = detail::Simulation::of(runtime())) sim->attach(*this);
}

void Collider::onDisable() {
    if (binding_) binding_->sim->detach(*this, true);
}

}  // namespace engine
