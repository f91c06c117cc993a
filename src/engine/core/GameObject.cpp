/*
 * Keeps the object tree, the scene's name index and the runtime's view of what is active in step.
 * Objects enter the index when constructed and leave it when destroyed or renamed. Activation
 * changes are sent to the runtime only in a live scene and only when the state in the hierarchy
 * really changes.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {
    scene_->indexName(*this);
}

// Runs before the members are destroyed, so the name is still there to look up. The scene's index
// must outlive its objects.
GameObject::~GameObject() { scene_->unindexName(*this); }

void GameObject::setName(std::string name) {
    // The entry must be removed while the old name is still set, as the index is told only which
    // object to drop.
    scene_->unindexName(*this);
    name_ = std::move(name);
    scene_->indexName(*this);
}

Runtime& GameObject::runtime() const { return scene_->runtime(); }

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer must be 0 to 31");
    layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    // Under an inactive parent the object is inactive whatever its own flag says, so only the flag
    // changes and nothing is reported.
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    active_ = active;
    if (parentActive && scene_->live()) propagateActivation(active);
}

void GameObject::propagateActivation(bool nowActive) { runtime().objectActivationChanged(*this, nowActive); }

GameObject& GameObject::createChild(std::string name) {
    auto child = std::make_unique<GameObject>(*scene_, std::move(name));
    child->parent_ = this;
    GameObject& ref = *child;
    children_.push_back(std::move(child));
    return ref;
}

// Ownership passes to the caller, and dropping the result destroys the child with its whole
// subtree. Returns null if the object is not a direct child.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    auto out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    // The walk starts at the new parent itself, so making an object its own parent is refused too.
    // It comes before any change, so a throw leaves the tree as it was.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) throw std::invalid_argument("an object cannot become its own descendant");
    // The world pose and active state depend on the old parent, so they are taken before the move.
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const bool wasActive = activeInHierarchy();

    std::unique_ptr<GameObject> self = parent_ ? parent_->detachChild(*this) : scene_->detachRoot(*this);
    if (newParent) {
        self->parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->adoptRoot(std::move(self));
    }
    transform_.parentChanged();
    scene_->structureChanged();
    if (keepWorldPosition) transform_.setPositionAndRotation(worldPos, worldRot);
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && active_ && scene_->live()) propagateActivation(nowActive);
}

GameObject* GameObject::findChild(const std::string& nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    const std::string head = nameOrPath.substr(0, slash);
    for (auto& c : children_) {
        if (c->name_ != head) continue;
        if (slash == std::string::npos) return c.get();
        // Siblings may share a name: for "Body/Door", a first "Body" without a "Door" does not end
        // the search, and the next "Body" is tried.
        if (auto* found = c->findChild(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* GameObject::findInDescendants(const std::string& name) {
    if (name_ == name) return this;
    for (auto& c : children_)
        if (auto* found = c->findInDescendants(name)) return found;
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    // The owner is set before the runtime hears of the component, because the component reaches
    // its object and runtime through it.
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_->structureChanged();
    runtime().componentAttached(ref);
}

}  // namespace engine
