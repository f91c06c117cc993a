/*
 * Works out where interface elements lie on screen and converts points between the screen and an
 * element's own space. geometryOf() finds the top canvas, takes its screen-sized rectangle, then
 * applies childGeometry() once for each object down to the target. Each step multiplies the
 * child's transform onto its parent's, so toScreen maps local points straight to pixels. Hit tests
 * run the map backwards through toLocal().
 */
#include "engine/ui/UiGeometry.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::optional<glm::vec2> UiGeometry::toLocal(glm::vec2 screen) const {
    // An element scaled to zero has no inverse map, so it yields no point and
    // containsScreenPoint() is false for it.
    if (!valid || !toScreen.invertible()) return std::nullopt;
    return toScreen.inverse().apply(screen);
}

UiRect UiGeometry::screenBounds() const {
    // All four corners are needed because rotation can make any of them the extreme: a 10 by 10
    // square turned 45 degrees has bounds about 14.1 wide.
    const glm::vec2 c[4] = {toScreen.apply(rect.min()), toScreen.apply({rect.xMax(), rect.y}),
                            toScreen.apply(rect.max()), toScreen.apply({rect.x, rect.yMax()})};
    glm::vec2 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UiRect::fromMinMax(lo, hi);
}

bool UiGeometry::containsScreenPoint(glm::vec2 screen) const {
    const auto local = toLocal(screen);
    return local && rect.contains(*local);
}

UiGeometry canvasGeometry(const Canvas& canvas, glm::vec2 screenSize) {
    UiGeometry g;
    g.canvasScale = canvas.scaleFactorFor(screenSize);
    const glm::vec2 size = canvas.sizeFor(screenSize);
    g.rect = {0.0f, 0.0f, size.x, size.y};
    g.toScreen = UiAffine::scaling(glm::vec2(g.canvasScale));
    g.valid = true;
    return g;
}

UiGeometry childGeometry(const UiGeometry& parent, const GameObject& child) {
    // Without a RectTransform the child fills its parent, because the anchors span it fully.
    glm::vec2 anchorMin(0.0f), anchorMax(1.0f), pivot(0.5f), sizeDelta(0.0f);
    if (const auto* rt = child.getComponent<RectTransform>()) {
        anchorMin = rt->anchorMin();
        anchorMax = rt->anchorMax();
        pivot = rt->pivot();
        sizeDelta = rt->sizeDelta();
    }
    const Transform& tf = child.transform();
    const glm::vec2 anchored(tf.localPosition());
    const glm::vec2 lo = parent.rect.min() + parent.rect.size() * anchorMin;
    const glm::vec2 hi = parent.rect.min() + parent.rect.size() * anchorMax;
    // For a parent spanning -100 to 100, anchors 0.25 and 0.75 give -50 to 50, and a sizeDelta of
    // -20 makes the width 80.
    const glm::vec2 size = hi - lo + sizeDelta;
    const glm::vec2 pivotInParent = lo + (hi - lo) * pivot + anchored;

    // Only the turn about the screen's normal matters for a flat element.
    const glm::vec3 xAxis = tf.localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const float angle = std::atan2(xAxis.y, xAxis.x);
    const glm::vec2 scale(tf.localScale());

    UiGeometry g;
    g.canvasScale = parent.canvasScale;
    // The origin is the pivot, so rotation and scale act about it. Width 80 with pivot 0.5 spans
    // -40 to 40.
    g.rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    UiAffine local = UiAffine::translation(pivotInParent);
    if (angle != 0.0f) local = local * UiAffine::rotation(angle);
    local = local * UiAffine::scaling(scale);
    g.toScreen = parent.toScreen * local;
    g.valid = parent.valid;
    return g;
}

Canvas* topCanvasOf(const GameObject& object) {
    Canvas* top = nullptr;
    // The walk goes on to the root and later finds replace earlier ones, so the outermost of
    // nested canvases wins.
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) top = c;
    return top;
}

UiGeometry geometryOf(const GameObject& object, glm::vec2 screenSize) {
    Canvas* top = topCanvasOf(object);
    if (!top) return {};
    std::vector<const GameObject*> chain;
    // The top canvas's own object stays out of the chain, so its transform is not applied; nested
    // canvases count as ordinary children.
    for (const GameObject* o = &object; o != &top->gameObject(); o = o->parent()) chain.push_back(o);
    UiGeometry g = canvasGeometry(*top, screenSize);
    // Run from the outermost object inwards, as each step needs its parent's finished geometry.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) g = childGeometry(g, **it);
    return g;
}

}  // namespace engine
