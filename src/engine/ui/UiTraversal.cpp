/*
 * Defines the one order in which the interface is walked, which drawing and hit testing share.
 * Canvases that start a batch are collected and sorted, then each batch is walked depth first,
 * passing geometry and the mask clip down from parent to child. Nested canvases with their own
 * sorting are left out of the parent's walk because they appear as batches themselves. Hit tests
 * repeat that walk and reverse the result, so the graphic drawn last comes first.
 */
#include "engine/ui/UiTraversal.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Starts at the parent: the canvas's own state is checked by the caller.
bool hiddenByCanvasAbove(const Canvas& canvas) {
    for (const GameObject* o = canvas.gameObject().parent(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>(); c && !c->enabled()) return true;
    return false;
}

// Sibling indices from the scene root down to the object.
std::vector<std::size_t> hierarchyPath(const GameObject& object) {
    std::vector<std::size_t> path;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const auto& siblings = o->parent() ? o->parent()->children() : o->scene().roots();
        std::size_t index = 0;
        while (index < siblings.size() && siblings[index].get() != o) ++index;
        path.push_back(index);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// A nested batch starts its walk in the middle of the tree, so the masks above it have to be
// gathered here. No value means no mask at all, unlike an empty rectangle, which lets nothing
// through.
std::optional<UiRect> clipAbove(const GameObject& object, glm::vec2 screenSize) {
    std::optional<UiRect> clip;
    for (const GameObject* o = object.parent(); o; o = o->parent())
        if (auto* mask = o->getComponent<RectMask>(); mask && mask->enabled()) {
            const UiRect r = geometryOf(*o, screenSize).screenBounds();
            clip = clip ? clip->intersect(r) : r;
        }
    return clip;
}

void visitObject(const GameObject& object, const UiGeometry& geometry, std::optional<UiRect> clip, bool batchRoot,
                 const std::function<void(const UiVisit&)>& visit) {
    if (!object.activeSelf()) return;
    // A nested canvas that is off, or sorts by itself, ends the walk for its whole subtree;
    // without this its graphics would be drawn twice, here and in their own batch. The batch root
    // is exempt, since it may itself override sorting.
    if (!batchRoot)
        if (auto* c = object.getComponent<Canvas>(); c && (!c->enabled() || c->overrideSorting())) return;
    // Visited before this object's own mask is applied: a mask cuts its descendants, not the
    // graphic beside it. `clip` is passed by value, so siblings do not see each other's masks.
    if (auto* g = object.getComponent<Graphic>(); g && g->enabled()) visit(UiVisit{*g, geometry, clip});
    if (auto* mask = object.getComponent<RectMask>(); mask && mask->enabled()) {
        const UiRect r = geometry.screenBounds();
        clip = clip ? clip->intersect(r) : r;
    }
    for (const auto& child : object.children())
        visitObject(*child, childGeometry(geometry, *child), clip, false, visit);
}

bool containsObject(const GameObject& root, const GameObject* target) {
    if (&root == target) return true;
    for (const auto& child : root.children())
        if (containsObject(*child, target)) return true;
    return false;
}

}  // namespace

std::vector<Canvas*> visibleBatchCanvases(Runtime& runtime) {
    struct Entry {
        Canvas* canvas;
        int sceneRank;
        std::vector<std::size_t> path;
    };
    std::vector<Entry> entries;
    for (Canvas* c : Canvas::registered(runtime)) {
        if (!c->startsBatch() || !c->isActiveAndEnabled() || hiddenByCanvasAbove(*c)) continue;
        const int rank = &c->gameObject().scene() == &runtime.scene() ? 0 : 1;
        entries.push_back({c, rank, hierarchyPath(c->gameObject())});
    }
    // Paths compare number by number, and a shorter one that is a prefix comes first: {0,2} before
    // {0,2,1} before {1}. At equal sort order a canvas is therefore drawn before those nested in
    // it.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortOrder() != b.canvas->sortOrder()) return a.canvas->sortOrder() < b.canvas->sortOrder();
        if (a.sceneRank != b.sceneRank) return a.sceneRank < b.sceneRank;
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.canvas);
    return out;
}

// A root canvas sets its geometry from the screen size and has no masks above it; a nested one
// takes its place from its ancestors.
void forEachGraphic(Canvas& batch, glm::vec2 screenSize, const std::function<void(const UiVisit&)>& visit) {
    const GameObject& root = batch.gameObject();
    const bool top = batch.isRootCanvas();
    const UiGeometry geometry = top ? canvasGeometry(batch, screenSize) : geometryOf(root, screenSize);
    visitObject(root, geometry, top ? std::nullopt : clipAbove(root, screenSize), true, visit);
}

std::vector<UiRaycastHit> raycastAll(Runtime& runtime, glm::vec2 screenPoint, glm::vec2 screenSize,
                                   const RaycastFilter& filter) {
    std::vector<UiRaycastHit> hits;
    int drawIndex = 0;
    for (Canvas* canvas : visibleBatchCanvases(runtime)) {
        forEachGraphic(*canvas, screenSize, [&](const UiVisit& v) {
            // Counted before the filters, so a graphic keeps the same index whichever filter is
            // used.
            const int index = drawIndex++;
            GameObject& object = v.graphic.gameObject();
            if (filter.skipInvisibleLayer && object.layer() == kUiInvisibleLayer) return;
            if (filter.onlyRaycastTargets && !v.graphic.raycastTarget()) return;
            if (v.clip && !v.clip->contains(screenPoint)) return;
            if (!v.graphic.hitTest(v.geometry, screenPoint)) return;
            hits.push_back({&object, &v.graphic, canvas, canvas->sortOrder(), index});
        });
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

// One disabled canvas anywhere on the way up hides the object, so the climb goes on to the root
// instead of stopping at the nearest canvas.
bool isShown(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    bool underCanvas = false;
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) {
            if (!c->enabled()) return false;
            underCanvas = true;
        }
    return underCanvas;
}

// Searches down from the registered root canvases and only compares addresses. `object` is not
// dereferenced, which is why a pointer to an object destroyed since can be asked about.
bool isInterfaceObject(Runtime& runtime, const GameObject* object) {
    if (!object) return false;
    for (Canvas* c : Canvas::registered(runtime))
        if (c->isRootCanvas() && containsObject(c->gameObject(), object)) return true;
    return false;
}

}  // namespace engine
