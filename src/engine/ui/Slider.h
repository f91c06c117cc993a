#pragma once

#include <glm/glm.hpp>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class GameObject;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between min and max set by dragging along the slider. The track is the
// handle's parent (or the fill's parent, or the slider's own rectangle); a press on
// the track jumps the value there, a press on the handle keeps its offset. The fill
// and the handle (objects with a RectTransform) follow the value through their anchors.
class Slider : public Selectable, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection d);

    float value() const { return value_; }
    // Clamps to the range (and rounds with whole numbers); raises onValueChanged
    // when the value changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);
    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void setFillRect(GameObject* fill);
    void setHandleRect(GameObject* handle);
    GameObject* fillRect() const { return fill_; }
    GameObject* handleRect() const { return handle_; }

    void awake() override { updateVisuals(); }
    void onPointerDown(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    bool usesDragThreshold() const override { return false; }

private:
    bool horizontal() const {
        return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
    }
    bool reversed() const {
        return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    }
    const GameObject& track() const;
    void set(float v, bool notify);
    void followPointer(const PointerEvent& event);
    void updateVisuals();

    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    GameObject* fill_ = nullptr;
    GameObject* handle_ = nullptr;
    float grabOffset_ = 0.0f;  // along the axis, track units
    UiEvent<float> onValueChanged_;
};

}  // namespace engine
