#include "engine/core/Scene.h"

#include <algorithm>
#include <atomic>

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) { structureChanged(); }

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name) {
    roots_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    return *roots_.back();
}

namespace {
// The chain of positions from the scene's roots down to the object.
std::vector<std::size_t> placeOf(const GameObject& o, const std::vector<std::unique_ptr<GameObject>>& roots) {
    std::vector<std::size_t> place;
    const GameObject* at = &o;
    for (; at->parent(); at = at->parent()) {
        const auto& siblings = at->parent()->children();
        const auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == at; });
        place.push_back(static_cast<std::size_t>(it - siblings.begin()));
    }
    const auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == at; });
    place.push_back(static_cast<std::size_t>(it - roots.begin()));
    std::reverse(place.begin(), place.end());
    return place;
}
void visitAll(GameObject& o, const std::function<void(GameObject&)>& visit) {
    visit(o);
    for (std::size_t i = 0; i < o.childCount(); ++i) visitAll(o.child(i), visit);
}
}  // namespace

GameObject* Scene::find(const std::string& name, bool includeInactive) const {
    // Of several objects with the name, the first a depth-first walk would meet.
    GameObject* found = nullptr;
    std::vector<std::size_t> foundPlace;
    const auto [begin, end] = named_.equal_range(name);
    for (auto it = begin; it != end; ++it) {
        GameObject* o = it->second;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (!found) {
            found = o;
            continue;
        }
        if (foundPlace.empty()) foundPlace = placeOf(*found, roots_);
        auto place = placeOf(*o, roots_);
        if (place < foundPlace) {
            found = o;
            foundPlace = std::move(place);
        }
    }
    return found;
}

void Scene::forEachNamed(const std::string& name, const std::function<void(GameObject&)>& visit) const {
    // Taken first: a visit may create, rename or destroy objects.
    std::vector<GameObject*> named;
    const auto [begin, end] = named_.equal_range(name);
    for (auto it = begin; it != end; ++it) named.push_back(it->second);
    for (GameObject* o : named) visit(*o);
}

void Scene::structureChanged() {
    // One count for every scene, so a scene made where an old one lay never repeats its values.
    static std::atomic<std::uint64_t> changes{0};
    structureRevision_ = ++changes;
}

// Every object is indexed as it is made, renamed or moves in, and unindexed as it is
// renamed, destroyed or moves out: the structure changes with each.
void Scene::indexName(GameObject& object) {
    named_.emplace(object.name(), &object);
    structureChanged();
}

void Scene::unindexName(GameObject& object) {
    structureChanged();
    const auto [begin, end] = named_.equal_range(object.name());
    for (auto it = begin; it != end; ++it)
        if (it->second == &object) {
            named_.erase(it);
            return;
        }
}

void Scene::forEachObject(const std::function<void(GameObject&)>& visit) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) visitAll(*roots_[i], visit);
}

GameObject* Scene::findWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        if (!found && o.compareTag(tag) && o.activeInHierarchy()) found = &o;
    });
    return found;
}

std::vector<GameObject*> Scene::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& o) {
        if (o.compareTag(tag) && o.activeInHierarchy()) out.push_back(&o);
    });
    return out;
}

std::unique_ptr<GameObject> Scene::detachRoot(GameObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &root; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

void Scene::adoptRoot(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    std::function<void(GameObject&)> rehome = [&](GameObject& o) {
        if (o.scene_ != this) {
            o.scene_->unindexName(o);
            o.scene_ = this;
            indexName(o);
        }
        for (auto& c : o.children_) rehome(*c);
    };
    rehome(*root);
    roots_.push_back(std::move(root));
}

}  // namespace engine
