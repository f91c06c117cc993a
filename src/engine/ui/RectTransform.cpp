#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

namespace engine {

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(transform().localPosition()); }

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    const glm::vec3 old = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, old.z});
}

RectTransform& RectTransform::place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    sizeDelta_ = size;
    setAnchoredPosition(position);
    return *this;
}

RectTransform& RectTransform::stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    // With anchors spanning the parent, the size delta shrinks the element and the
    // anchored position moves its pivot; solve both from the insets.
    sizeDelta_ = -(insetMin + insetMax);
    setAnchoredPosition(insetMin * (glm::vec2(1.0f) - pivot_) - insetMax * pivot_);
    return *this;
}

}  // namespace engine
