/*
 * Turns raw touches into press, drag and click calls on interface components. Each touch id has a
 * Pointer record from Began until Ended or Canceled, which remembers the objects picked at the
 * press. Later phases first drop references to destroyed objects, then refresh the position and
 * hit list, and only then call handlers. The handler object is found by climbing from the topmost
 * hit, so a click on a label can reach the button around it. A release sends up, then perhaps a
 * click, then the end of the drag.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

namespace {

template <typename Handler>
bool hasHandler(const GameObject& object) {
    // A disabled component does not count, so the search moves on to the parent as if the handler
    // were not there.
    for (const auto& c : object.components())
        if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The nearest object from `start` up to its top canvas that handles `Handler`.
template <typename Handler>
GameObject* handlerObject(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent()) {
        if (hasHandler<Handler>(*o)) return o;
        // Tested after the handler check, so a handler on the root canvas itself is still found.
        // Nested canvases do not stop the climb.
        if (auto* c = o->getComponent<Canvas>(); c && c->isRootCanvas()) break;
    }
    return nullptr;
}

// Calls `fn` on every enabled component of `object` implementing `Handler`.
template <typename Handler, typename Fn>
void execute(GameObject* object, Fn&& fn) {
    if (!object) return;
    std::vector<Handler*> targets;  // collected first: a handler may add components
    for (const auto& c : object->components())
        if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->isActiveAndEnabled()) targets.push_back(h);
    for (Handler* h : targets) fn(*h);
}

}  // namespace

GameObject* EventSystem::pressedObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.event.pointerPress;
}

glm::vec2 EventSystem::pointerPosition(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? glm::vec2(0.0f) : it->second.event.position;
}

void EventSystem::forgetScene(const Scene& scene) {
    // A reference may name an object destroyed since the pointer last moved (a panel
    // closed under the finger): it is dropped without being read.
    auto leaving = [&](const GameObject* o) {
        return o && (!isInterfaceObject(runtime_, o) || &o->scene() == &scene);
    };
    // The whole record goes if one of its objects is leaving. Later phases of that touch then find
    // no pointer and return, so its handlers get no up, click or end of drag.
    std::erase_if(pointers_, [&](auto& entry) {
        const PointerEvent& e = entry.second.event;
        for (GameObject* o :
             {e.pointerPress, e.pointerDrag, e.rawPointerPress, e.pointerEnter, entry.second.clickTarget})
            if (leaving(o)) return true;
        return false;
    });
    if (leaving(lastClicked_)) lastClicked_ = nullptr;
}

void EventSystem::refresh(Pointer& p, glm::vec2 position, glm::vec2 screenSize) {
    PointerEvent& e = p.event;
    // Taken before the position is overwritten. A move from (10, 10) to (13, 14) gives a delta of
    // (3, 4).
    e.delta = position - e.position;
    e.position = position;
    e.screenSize = screenSize;
    e.hits = raycastAll(runtime_, position, screenSize);
    e.pointerEnter = e.hits.empty() ? nullptr : e.hits.front().object;
}

void EventSystem::dropDeadReferences(Pointer& p) {
    // Objects destroyed since the press must not be touched again.
    PointerEvent& e = p.event;
    // pointerEnter is left out: refresh replaces it before the next use, and a canceled release
    // does not read it.
    for (GameObject** ref : {&e.pointerPress, &e.pointerDrag, &e.rawPointerPress, &p.clickTarget})
        if (*ref && !isInterfaceObject(runtime_, *ref)) *ref = nullptr;
    if (lastClicked_ && !isInterfaceObject(runtime_, lastClicked_)) lastClicked_ = nullptr;
}

void EventSystem::process(const UiTouch& touch, glm::vec2 screenSize) {
    auto it = pointers_.find(touch.id);
    switch (touch.phase) {
        case UiTouch::Phase::Began: {
            if (it != pointers_.end()) {  // a second "began" without an end: close the first
                dropDeadReferences(it->second);
                // Released as canceled, so the old press gets its up and end of drag but no click.
                release(it->second, true);
                pointers_.erase(it);
            }
            Pointer p;
            PointerEvent& e = p.event;
            e.pointerId = touch.id;
            // Setting the position before refresh makes the first delta zero, whatever the touch's
            // coordinates are.
            e.position = e.pressPosition = touch.position;
            refresh(p, touch.position, screenSize);
            e.eligibleForClick = true;
            e.rawPointerPress = e.pointerEnter;

            GameObject* press = handlerObject<PointerDownHandler>(e.pointerEnter);
            p.clickTarget = handlerObject<PointerClickHandler>(e.pointerEnter);
            // An object that handles clicks but not presses, such as a dropdown, still counts as
            // the pressed one.
            e.pointerPress = press ? press : p.clickTarget;
            e.pointerDrag = handlerObject<DragHandler>(e.pointerEnter);
            if (e.pointerDrag) {
                p.useThreshold = false;
                // One handler asking for the threshold is enough. If none does, the drag begins at
                // the next Moved or Stationary event, even without movement.
                execute<DragHandler>(e.pointerDrag, [&](DragHandler& h) { p.useThreshold |= h.usesDragThreshold(); });
            }
            // Stored before the handlers run, so pressedObject already answers for this touch
            // inside onPointerDown.
            auto& stored = pointers_[touch.id] = std::move(p);
            execute<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.onPointerDown(stored.event); });
            break;
        }
        case UiTouch::Phase::Moved:
        case UiTouch::Phase::Stationary: {
            if (it == pointers_.end()) return;  // not pressed: nothing listens to hovering
            Pointer& p = it->second;
            dropDeadReferences(p);
            refresh(p, touch.position, screenSize);
            PointerEvent& e = p.event;
            if (e.pointerDrag && !e.dragging) {
                // Measured from the press, not from the last event, so slow drags add up: with a
                // threshold of 10, five moves of 2 pixels in one direction reach it.
                const bool far = glm::length(e.position - e.pressPosition) >= dragThreshold_;
                if (!p.useThreshold || far) {
                    e.dragging = true;
                    execute<BeginDragHandler>(e.pointerDrag, [&](BeginDragHandler& h) { h.onBeginDrag(e); });
                    // A button inside a draggable list loses its press here, so scrolling does not
                    // click it. When the same object handles press and drag, the press stays and a
                    // click is still possible.
                    if (e.pointerPress != e.pointerDrag) {
                        // The drag takes the pointer over: the press ends without a click.
                        execute<PointerUpHandler>(e.pointerPress, [&](PointerUpHandler& h) { h.onPointerUp(e); });
                        e.eligibleForClick = false;
                        e.pointerPress = nullptr;
                        p.clickTarget = nullptr;
                    }
                }
            }
            if (e.dragging && e.pointerDrag && e.delta != glm::vec2(0.0f))
                execute<DragHandler>(e.pointerDrag, [&](DragHandler& h) { h.onDrag(e); });
            break;
        }
        case UiTouch::Phase::Ended:
        case UiTouch::Phase::Canceled: {
            if (it == pointers_.end()) return;
            Pointer p = std::move(it->second);
            // The record is moved out and erased before handlers run, so pressedObject no longer
            // reports this touch, and a handler that changes the pointers cannot disturb this
            // release.
            pointers_.erase(it);
            dropDeadReferences(p);
            refresh(p, touch.position, screenSize);
            // Movement that arrives with the release is delivered first, so the drag ends at the
            // final position.
            if (p.event.dragging && p.event.pointerDrag && p.event.delta != glm::vec2(0.0f))
                execute<DragHandler>(p.event.pointerDrag, [&](DragHandler& h) { h.onDrag(p.event); });
            release(p, touch.phase == UiTouch::Phase::Canceled);
            break;
        }
    }
}

void EventSystem::release(Pointer& p, bool canceled) {
    PointerEvent& e = p.event;
    // Sent for canceled touches too, so a button does not stay pressed.
    execute<PointerUpHandler>(e.pointerPress, [&](PointerUpHandler& h) { h.onPointerUp(e); });
    // A click needs the release over the same clickable object that was pressed.
    if (!canceled && e.eligibleForClick && p.clickTarget &&
        handlerObject<PointerClickHandler>(e.pointerEnter) == p.clickTarget) {
        // Recorded before the click handlers run, so they already see this object as the last one
        // clicked.
        lastClicked_ = p.clickTarget;
        execute<PointerClickHandler>(p.clickTarget, [&](PointerClickHandler& h) { h.onPointerClick(e); });
    }
    if (e.dragging) execute<EndDragHandler>(e.pointerDrag, [&](EndDragHandler& h) { h.onEndDrag(e); });
    e.dragging = false;
}

}  // namespace engine
