#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Runtime;

// A named set of root objects. A scene under construction (being built by its
// builder, possibly over several frames in the background) holds its components
// dormant; they wake when the runtime makes the scene current.
class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Runtime& runtime() const { return runtime_; }
    bool live() const { return live_; }

    GameObject& createObject(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // First object with this name (active ones only unless asked), depth first.
    GameObject* find(const std::string& name, bool includeInactive = false) const;
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    // Every object with this name, active or not, in an order not to rely on (the
    // same from run to run): the cost is the objects of that name, not the scene.
    void forEachNamed(const std::string& name, const std::function<void(GameObject&)>& visit) const;
    void forEachObject(const std::function<void(GameObject&)>& visit) const;

    // Changes whenever an object of the scene is made, destroyed or asked to be,
    // renamed or moved (under another parent or into another scene), or a component
    // joins or leaves one: what was gathered by a walk of the scene holds while this
    // stays the same. Values are never reused, not even by another scene.
    std::uint64_t structureRevision() const { return structureRevision_; }

private:
    friend class GameObject;
    friend class Runtime;

    std::unique_ptr<GameObject> detachRoot(GameObject& root);
    void adoptRoot(std::unique_ptr<GameObject> root);
    // Objects by name, so a search by name costs the objects of that name rather
    // than a walk of the whole scene: games look up their interface every frame.
    void indexName(GameObject& object);
    void unindexName(GameObject& object);
    void structureChanged();

    Runtime& runtime_;
    std::string name_;
    bool live_ = false;
    std::uint64_t structureRevision_ = 0;
    // Declared before the roots: objects leave the index as the roots are destroyed.
    std::unordered_multimap<std::string, GameObject*> named_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
