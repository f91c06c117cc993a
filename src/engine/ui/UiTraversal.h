#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas;
class Graphic;
class Runtime;

// Canvases that start a draw batch and are shown (active, enabled, no disabled
// canvas above them), in drawing order: ascending sort order, then current scene
// before persistent objects, then hierarchy order.
std::vector<Canvas*> visibleBatchCanvases(Runtime& runtime);

struct UiVisit {
    Graphic& graphic;
    const UiGeometry& geometry;
    const std::optional<UiRect>& clip;
};

// Calls `visit` for every shown graphic of one batch in drawing order (parents
// before children, earlier siblings before later ones).
void forEachGraphic(Canvas& batch, glm::vec2 screenSize, const std::function<void(const UiVisit&)>& visit);

// Every interface element under a screen point, topmost first.
std::vector<UiRaycastHit> raycastAll(Runtime& runtime, glm::vec2 screenPoint, glm::vec2 screenSize,
                                   const RaycastFilter& filter = {});

// Whether an object is on screen as far as the interface goes: active in the
// hierarchy, under a canvas, and with no disabled canvas on the way up.
bool isShown(const GameObject& object);

// Whether an object is still part of a shown or hidden interface tree of this
// runtime (used to drop references to objects destroyed since).
bool isInterfaceObject(Runtime& runtime, const GameObject* object);

}  // namespace engine
