#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class GameObject;

// Where an interface element sits on screen: its rectangle in its own space (the
// origin at its pivot, canvas units) and the map from that space to screen pixels.
struct UiGeometry {
    UiRect rect;
    UiAffine toScreen;
    float canvasScale = 1.0f;  // pixels per canvas unit of the canvas it belongs to
    bool valid = false;

    glm::vec2 toScreenPoint(glm::vec2 local) const { return toScreen.apply(local); }
    std::optional<glm::vec2> toLocal(glm::vec2 screen) const;
    // Axis-aligned bounds of the element on screen, in pixels.
    UiRect screenBounds() const;
    bool containsScreenPoint(glm::vec2 screen) const;
};

// The rectangle of a top-level canvas: the whole screen.
UiGeometry canvasGeometry(const Canvas& canvas, glm::vec2 screenSize);
// The geometry of `child` inside a parent whose geometry is known.
UiGeometry childGeometry(const UiGeometry& parent, const GameObject& child);
// The geometry of any object under a canvas (walks up to the top canvas); invalid
// for an object that is not under a canvas.
UiGeometry geometryOf(const GameObject& object, glm::vec2 screenSize);
// The top-most canvas above (or on) this object, or null.
Canvas* topCanvasOf(const GameObject& object);

}  // namespace engine
