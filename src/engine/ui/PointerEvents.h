#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// Objects on this layer are drawn but never hit by a touch.
inline constexpr int kUiInvisibleLayer = 31;

// One interface element under a screen point.
struct UiRaycastHit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas batch it is drawn in
    int sortOrder = 0;
    int drawIndex = 0;  // position in drawing order over all canvases (higher is on top)
};

// What a hit test leaves out. Inactive objects and hidden canvases are always left out.
struct RaycastFilter {
    bool skipInvisibleLayer = true;  // objects on kUiInvisibleLayer
    bool onlyRaycastTargets = true;  // graphics with raycastTarget off
};

// The state of one pointer (finger or mouse) as handlers see it.
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin bottom-left
    glm::vec2 pressPosition{0.0f};  // where it went down
    glm::vec2 delta{0.0f};          // movement since the last event
    glm::vec2 screenSize{0.0f};
    GameObject* pointerEnter = nullptr;     // topmost object under the pointer now
    GameObject* pointerPress = nullptr;     // object that took the press
    GameObject* rawPointerPress = nullptr;  // topmost object when it went down
    GameObject* pointerDrag = nullptr;      // object receiving drags
    std::vector<UiRaycastHit> hits;           // everything under the pointer now, topmost first
    bool dragging = false;
    bool eligibleForClick = false;

    UiGeometry geometryOf(const GameObject& object) const { return engine::geometryOf(object, screenSize); }
    // The pointer in an element's own space (origin at its pivot).
    glm::vec2 localPosition(const GameObject& object) const {
        return geometryOf(object).toLocal(position).value_or(glm::vec2(0.0f));
    }
};

// Interfaces a component implements to hear about pointers. The event goes to the
// nearest object, from the one touched up through its parents, that has an enabled
// component implementing the interface, and to every such component on it.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEvent& event) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEvent& event) = 0;
};

// Sent when the pointer goes down and comes up on the same object without a drag
// taking it over in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEvent& event) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEvent& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEvent& event) = 0;
    // Whether the drag waits until the pointer has moved the drag threshold; a
    // slider follows the finger at once.
    virtual bool usesDragThreshold() const { return true; }
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEvent& event) = 0;
};

}  // namespace engine
