#pragma once

namespace engine {

class Runtime;

// An engine service plugged into the frame (input, physics, storage, audio,
// rendering). The runtime calls every system at each of these moments, in the
// order the systems were added.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    // Before the per-frame updates: input and the main-thread hand-off.
    virtual void beginFrame(Runtime&) {}
    // One fixed step, after the components' fixedUpdate; contact reports are
    // dispatched from here, after the simulation.
    virtual void physicsStep(Runtime&, float /*dt*/) {}
    // After destruction at the end of the frame: the storage commit.
    virtual void endOfFrame(Runtime&) {}
    virtual void render(Runtime&) {}
    virtual void onPause(Runtime&, bool /*paused*/) {}
    virtual void onQuit(Runtime&) {}
    // A scene is about to be torn down (its objects still exist).
    virtual void onSceneUnloading(Runtime&, class Scene&) {}
    // A scene has replaced the last one and its objects are awake.
    virtual void onSceneLoaded(Runtime&, class Scene&) {}
};

}  // namespace engine
