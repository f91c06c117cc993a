#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// Places an interface element inside its parent's rectangle. The anchors are
// fractions of the parent's rectangle (min and max corner); where they differ the
// element stretches with its parent. `sizeDelta` is the size beyond the anchored
// span, `pivot` the point of the element (fractions of its own size) that sits at
// the anchor reference plus the anchored position.
//
// The anchored position is the object's local transform position (x, y), so that
// moving the transform (tweens, game code) moves the element; z stays free for the
// game's own use. Local scale and the rotation about z apply around the pivot.
//
// An interface object without this component fills its parent's rectangle.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    glm::vec2 anchoredPosition() const;

    void setAnchorMin(glm::vec2 a) { anchorMin_ = a; }
    void setAnchorMax(glm::vec2 a) { anchorMax_ = a; }
    void setAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void setPivot(glm::vec2 p) { pivot_ = p; }
    void setSizeDelta(glm::vec2 s) { sizeDelta_ = s; }
    void setAnchoredPosition(glm::vec2 p);

    // A box of fixed size whose pivot sits at `position` from the anchor point.
    RectTransform& place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
    // Stretches over the parent, inset by `insetMin` (left, bottom) and `insetMax` (right, top).
    RectTransform& stretch(glm::vec2 insetMin = glm::vec2(0.0f), glm::vec2 insetMax = glm::vec2(0.0f));

private:
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
