#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name) {
    roots_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    return *roots_.back();
}

namespace {
GameObject* findIn(GameObject& o, const std::string& name, bool includeInactive) {
    if (!includeInactive && !o.activeSelf()) return nullptr;
    if (o.name() == name) return &o;
    for (auto& c : o.children())
        if (auto* f = findIn(*c, name, includeInactive)) return f;
    return nullptr;
}
void visitAll(GameObject& o, const std::function<void(GameObject&)>& visit) {
    visit(o);
    for (std::size_t i = 0; i < o.childCount(); ++i) visitAll(o.child(i), visit);
}
}  // namespace

GameObject* Scene::find(const std::string& name, bool includeInactive) const {
    for (auto& r : roots_)
        if (auto* f = findIn(*r, name, includeInactive)) return f;
    return nullptr;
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
        o.scene_ = this;
        for (auto& c : o.children_) rehome(*c);
    };
    rehome(*root);
    roots_.push_back(std::move(root));
}

}  // namespace engine
