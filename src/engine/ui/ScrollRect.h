#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class GameObject;

enum class ScrollMovement {
    Unrestricted,  // the content goes wherever it is dragged
    Clamped,       // the content never leaves a gap inside the viewport
};

// A scroll area: dragging inside the viewport moves the content (its anchored
// position, so a scene can also place it directly). After a release the content
// glides on and slows down, unless inertia is off. Put a RectMask on the viewport
// to clip the content to it. The clamping works in the content's parent space,
// which is normally the viewport itself.
class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    GameObject* content() const { return content_; }
    void setContent(GameObject* content) { content_ = content; }
    // The visible window (default: this object).
    GameObject* viewport() const { return viewport_; }
    void setViewport(GameObject* viewport) { viewport_ = viewport; }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    ScrollMovement movement() const { return movement_; }
    void setMovement(ScrollMovement m) { movement_ = m; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    // Share of the speed kept after one second of gliding.
    float decelerationRate() const { return deceleration_; }
    void setDecelerationRate(float r) { deceleration_ = r; }
    glm::vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    // 0 shows the left / bottom end of the content, 1 the right / top end.
    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 position);
    // Raised with the normalised position whenever the content moves.
    UiEvent<glm::vec2>& onValueChanged() { return onValueChanged_; }

    void onBeginDrag(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onEndDrag(PointerEvent& event) override;
    void update() override;
    void onDisable() override;

private:
    GameObject& view() const;
    // Moves the content's anchored position (content-parent units) and clamps it.
    void moveContentTo(glm::vec2 position, glm::vec2 screenSize);
    // The screen-pixel shift that puts the content back inside the viewport.
    glm::vec2 clampShift(glm::vec2 screenSize) const;

    GameObject* content_ = nullptr;
    GameObject* viewport_ = nullptr;
    bool horizontal_ = true, vertical_ = true;
    ScrollMovement movement_ = ScrollMovement::Clamped;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};  // content-parent space
    glm::vec2 contentStart_{0.0f};
    glm::vec2 lastPosition_{0.0f};
    double lastDragTime_ = 0.0;
    UiEvent<glm::vec2> onValueChanged_;
};

}  // namespace engine
