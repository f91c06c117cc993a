#pragma once

#include <glm/glm.hpp>
#include <map>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class GameObject;
class Runtime;
class Scene;

// Turns touches into pointer events for the interface: press, release, click and
// drag, each finger on its own. Call process() on the main thread, inside a frame
// (UiSystem does that at the start of each frame), so that what handlers destroy
// or load happens at the frame's end and not under the dispatch.
class EventSystem {
public:
    explicit EventSystem(Runtime& runtime) : runtime_(runtime) {}

    void process(const UiTouch& touch, glm::vec2 screenSize);
    // Forgets every pointer without telling anyone (a scene change).
    void forgetAll() { pointers_.clear(); }
    // Forgets the pointers whose objects belong to this scene.
    void forgetScene(const Scene& scene);

    // Pixels a pointer must move before a drag that waits for it begins.
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    bool isPointerDown(int pointerId) const { return pointers_.count(pointerId) != 0; }
    // Where a pointer that is down was last seen.
    glm::vec2 pointerPosition(int pointerId) const;
    // The object a pointer pressed (null if none or the pointer is up).
    GameObject* pressedObject(int pointerId) const;
    // The last object that received a click, for scripted runs and diagnostics.
    GameObject* lastClicked() const { return lastClicked_; }

private:
    struct Pointer {
        PointerEvent event;
        GameObject* clickTarget = nullptr;
        bool useThreshold = true;
    };
    void refresh(Pointer& p, glm::vec2 position, glm::vec2 screenSize);
    void dropDeadReferences(Pointer& p);
    void release(Pointer& p, bool canceled);

    Runtime& runtime_;
    std::map<int, Pointer> pointers_;
    float dragThreshold_ = 10.0f;
    GameObject* lastClicked_ = nullptr;
};

}  // namespace engine
