#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Scene;

// What a scene builder gets: the scene to fill, and a way to split heavy work into
// steps that a background load runs one per frame (a synchronous load runs them all).
class SceneBuild {
public:
    explicit SceneBuild(Scene& scene) : scene_(scene) {}
    Scene& scene() const { return scene_; }
    void addStep(std::function<void()> step) { steps_.push_back(std::move(step)); }

private:
    friend class Runtime;
    Scene& scene_;
    std::vector<std::function<void()>> steps_;
};

using SceneBuilder = std::function<void(SceneBuild&)>;

// Scene name -> builder.
class SceneRegistry {
public:
    void add(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }
    bool contains(const std::string& name) const { return builders_.count(name) != 0; }
    const SceneBuilder* find(const std::string& name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [name, _] : builders_) out.push_back(name);
        return out;
    }

private:
    std::map<std::string, SceneBuilder> builders_;
};

// Handle of a background load. Progress runs from 0 to 1 as the build steps run;
// the new scene replaces the current one once it is built and activation is allowed.
class AsyncSceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }

private:
    friend class Runtime;
    std::string name_;
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace engine
