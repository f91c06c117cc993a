/*
 * Keeps one value inside a range and mirrors it in the anchors of the fill and the handle. Changes
 * to the range, rounding or value all end in set(), which clamps, rounds, stores, redraws and then
 * notifies. Pointer input takes the same path: a press stores how far it landed from the handle's
 * centre, and followPointer() subtracts that offset for the press and for the drags after it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Swapped bounds are put in order, so setRange(10, 0) gives 0 to 10, while a NaN bound leaves the
// range untouched. The current value is clamped again and listeners hear of it if it moves.
void Slider::setRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max)) return;
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
}

void Slider::setDirection(SliderDirection d) {
    direction_ = d;
    updateVisuals();
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

// An empty range (min equal to max) reports 0 rather than dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::setNormalizedValue(float t) { set(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f), true); }

void Slider::set(float v, bool notify) {
    if (std::isnan(v)) return;
    v = std::clamp(v, min_, max_);
    // With whole numbers the value stays on a whole number inside the range (if the
    // range holds one).
    if (wholeNumbers_ && std::ceil(min_) <= std::floor(max_))
        v = std::clamp(std::round(v), std::ceil(min_), std::floor(max_));
    const bool changed = v != value_;
    value_ = v;
    // Redrawn even when the value is unchanged, because the range may have moved under it: 5 sits
    // at 0.5 in 0 to 10 but at 0.25 in 0 to 20.
    updateVisuals();
    if (changed && notify) onValueChanged_.invoke(value_);
}

void Slider::setFillRect(GameObject* fill) {
    fill_ = fill;
    updateVisuals();
}

void Slider::setHandleRect(GameObject* handle) {
    handle_ = handle;
    updateVisuals();
}

const GameObject& Slider::track() const {
    if (handle_ && handle_->parent()) return *handle_->parent();
    if (fill_ && fill_->parent()) return *fill_->parent();
    return gameObject();
}

void Slider::updateVisuals() {
    if (!fill_ && !handle_) return;
    const float t = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    if (auto* rt = fill_ ? fill_->getComponent<RectTransform>() : nullptr) {
        glm::vec2 lo = rt->anchorMin(), hi = rt->anchorMax();
        // A reversed fill grows from the far end: t = 0.25 spans 0.75 to 1. The other axis keeps
        // its anchors.
        lo[axis] = reversed() ? 1.0f - t : 0.0f;
        hi[axis] = reversed() ? 1.0f : t;
        rt->setAnchors(lo, hi);
    }
    if (auto* rt = handle_ ? handle_->getComponent<RectTransform>() : nullptr) {
        glm::vec2 lo = rt->anchorMin(), hi = rt->anchorMax();
        lo[axis] = hi[axis] = reversed() ? 1.0f - t : t;
        rt->setAnchors(lo, hi);
    }
}

void Slider::followPointer(const PointerEvent& event) {
    const UiGeometry g = event.geometryOf(track());
    const auto local = g.toLocal(event.position);
    const int axis = horizontal() ? 0 : 1;
    const float length = g.rect.size()[axis];
    if (!local || length <= 0) return;
    // On a track from -100 to 100, a pointer at 60 with a grab offset of 10 gives (60 - 10 + 100)
    // / 200 = 0.75, or 0.25 when reversed.
    float t = ((*local)[axis] - grabOffset_ - g.rect.min()[axis]) / length;
    if (reversed()) t = 1.0f - t;
    setNormalizedValue(t);
}

void Slider::onPointerDown(PointerEvent& event) {
    if (!interactable_) return;
    pressed_ = true;
    grabOffset_ = 0.0f;
    if (handle_ && handle_->activeInHierarchy()) {
        // Grabbing the handle keeps the value where it is instead of jumping.
        const UiGeometry handle = event.geometryOf(*handle_);
        if (handle.containsScreenPoint(event.position)) {
            const UiGeometry t = event.geometryOf(track());
            const auto p = t.toLocal(event.position);
            const auto c = t.toLocal(handle.toScreenPoint(handle.rect.center()));
            if (p && c) grabOffset_ = ((*p) - (*c))[horizontal() ? 0 : 1];
        }
    }
    followPointer(event);
}

void Slider::onPointerUp(PointerEvent&) { pressed_ = false; }

void Slider::onDrag(PointerEvent& event) {
    // A drag counts only after a press that was accepted while interactable, since that press also
    // set grabOffset_.
    if (!interactable_ || !pressed_) return;
    followPointer(event);
}

}  // namespace engine
