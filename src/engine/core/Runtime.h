#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Tweens.h"

namespace engine {

class Preferences;
class AudioDevice;

// Runs frames: owns the current scene, the persistent objects, the clock, timed
// calls and routines, tweens, the seeded random generator and the systems.
class Runtime {
public:
    explicit Runtime(std::uint64_t seed = 1);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return tweens_; }
    Random& random() { return random_; }
    SceneRegistry& sceneRegistry() { return registry_; }
    // The preferences store the game reads and writes (owned by the app).
    Preferences& preferences() const { return *preferences_; }
    bool hasPreferences() const { return preferences_ != nullptr; }
    void setPreferences(Preferences* store) { preferences_ = store; }
    // The sound output (owned by the app); null when nothing was attached, and then
    // audio sources stay silent.
    AudioDevice* audio() const { return audio_; }
    void setAudio(AudioDevice* device) { audio_ = device; }

    void addSystem(RuntimeSystem& system) { systems_.push_back(&system); }
    // Expires as soon as the runtime starts shutting down, before its scenes are torn
    // down, so that a system which may outlive the runtime knows when to let go of it.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }
    void removeSystem(RuntimeSystem& system);

    // Scenes.
    Scene& scene() { return *scene_; }
    Scene& persistentScene() { return *persistent_; }
    // Loads a registered scene. Outside a frame the switch happens at once; inside a
    // frame it happens at the frame's end. Returns false for an unknown name.
    bool loadScene(const std::string& name);
    // Builds the scene a step per frame; see AsyncSceneLoad. Null for an unknown name.
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(const std::string& name);
    // Marks a root object to survive scene changes (it moves to the persistent scene).
    void dontDestroyOnLoad(GameObject& object);

    // Objects.
    GameObject& createObject(std::string name) { return scene_->createObject(std::move(name)); }
    // First active object with this name, current scene first, then persistent objects.
    GameObject* find(const std::string& name, bool includeInactive = false) const;
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    // Destruction happens at the end of the frame (or after `delay` game seconds).
    void destroy(GameObject& object, float delay = 0.0f);
    void destroy(Component& component);

    // Named messages: calls every handler that the components of the named object
    // registered for `message`. Returns false when no object or handler answered.
    bool sendMessage(const std::string& objectName, const std::string& message, const std::string& argument);
    // Thread-safe: queues work for the start of the next frame on the main thread.
    void post(std::function<void()> work);

    // The frame.
    void tick(float realSeconds);
    bool inFrame() const { return inFrame_; }
    void pause(bool paused);
    bool paused() const { return paused_; }
    void quit();
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

    // Live component count (awake, enabled, active): for diagnostics and tests.
    std::size_t liveComponentCount() const { return liveCount_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;

    struct PendingLoad {
        std::string name;
        std::unique_ptr<Scene> scene;
        std::unique_ptr<SceneBuild> build;
        bool built = false;
        std::size_t nextStep = 0;
        std::shared_ptr<AsyncSceneLoad> handle;  // null for a synchronous load
    };

    // Component lifecycle bookkeeping, called by objects and components.
    void componentAttached(Component& c);
    void objectActivationChanged(GameObject& object, bool nowActive);
    void componentEnabledChanged(Component& c);
    void makeLive(Component& c);
    void makeDormant(Component& c);
    void wakeScene(Scene& scene);
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);
    void tearDown(Scene& scene);
    // Drops the holes dormant components left in the per-frame list.
    void compactLive();

    void runStarts();
    template <typename Fn>
    void forEachLive(Fn&& fn);
    template <typename Fn>
    void forEachWithHook(Component::FrameHook hook, Fn&& fn);
    void fixedSteps();
    void flushDestroyed();
    void advanceLoads();
    void switchTo(PendingLoad& load);
    std::unique_ptr<PendingLoad> prepare(const std::string& name);

    Clock clock_;
    Scheduler scheduler_{clock_};
    Tweens tweens_;
    Random random_;
    SceneRegistry registry_;
    std::vector<RuntimeSystem*> systems_;
    std::shared_ptr<const void> lifetime_ = std::make_shared<char>(0);
    Preferences* preferences_ = nullptr;
    AudioDevice* audio_ = nullptr;

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<PendingLoad> syncLoad_;
    std::vector<std::unique_ptr<PendingLoad>> asyncLoads_;

    std::vector<Component*> live_;
    std::size_t liveCount_ = 0;
    // The live components that still use each per-frame hook, in the order of live_.
    std::array<std::vector<Component*>, Component::kFrameHooks> hookLists_;
    bool hookHoles_ = false;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;

    float fixedAccumulator_ = 0.0f;
    bool inFrame_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quitDone_ = false;
};

}  // namespace engine
