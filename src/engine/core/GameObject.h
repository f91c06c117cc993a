/*
 * Declares the scene node that owns its child nodes and components, and holds the template code
 * that adds and finds components by type. Adding builds the component and passes it to a private
 * attach step, which sets its owner and tells the runtime. The searches walk down through the
 * children or up through the parents and skip components marked for destruction. Pointers they
 * return are not owned by the caller.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named node of a scene: tag, layer, active flag, transform, children and the
// components that give it behaviour. Parents own their children; scenes own roots.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Scene& scene() const { return *scene_; }
    Runtime& runtime() const;

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    // The list itself changes when a child is created or reparented, so a loop over it must not do
    // either.
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    // Throws std::out_of_range for an index past the last child.
    GameObject& child(std::size_t index) const { return *children_.at(index); }
    GameObject& createChild(std::string name);
    // Moves this object under a new parent (nullptr: a root of its scene).
    void setParent(GameObject* newParent, bool keepWorldPosition = true);
    // Direct child with this name, or a path like "Body/Door".
    GameObject* findChild(const std::string& nameOrPath) const;
    // This object or any descendant with this name, depth first.
    GameObject* findInDescendants(const std::string& name);

    // Components.
    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the pointer is moved away; it stays valid because the move passes on
        // ownership and leaves the component where it is on the heap.
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* getComponent() const {
        // The cast also accepts types derived from T, and the first match in the order of
        // attachment wins.
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& child : children_) {
            // Skips an inactive child with everything below it. The object the search starts from
            // is not tested, so its own components are found even when it is inactive.
            if (!includeInactive && !child->activeSelf()) continue;
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* getComponentInParent() const {
        // Starts with this object, not its parent, and ignores active flags on the way up.
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class Runtime;
    friend class Scene;
    friend class Component;

    void attach(std::unique_ptr<Component> component);
    void propagateActivation(bool nowActive);
    std::unique_ptr<GameObject> detachChild(GameObject& child);
    template <typename T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        // Results come in depth-first order: this object's components first, then each child's
        // subtree in turn.
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& child : children_)
            if (includeInactive || child->activeSelf()) child->collectInChildren<T>(out, includeInactive);
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroyRequested_ = false;
    // Not owned: the parent owns this object through its list of children, and null marks a root
    // or a detached object.
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    // Declared last, so destroyed first: component destructors run while the children and the
    // transform still exist, but after the name has left the scene's index.
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
