/*
 * Moves a content object behind a viewport, by finger, by glide or by a normalised position. All
 * three end in moveContentTo, which applies the enabled axes, pulls the content back if clamped,
 * and raises the change event. Dragging also records a velocity, which update() spends once the
 * drag has ended. Edges are compared in screen pixels, while positions and velocity are in the
 * content parent's units, so shifts are converted between the two.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

glm::vec2 anchoredOf(const GameObject& o) { return glm::vec2(o.transform().localPosition()); }

void setAnchoredOf(GameObject& o, glm::vec2 p) {
    const glm::vec3 old = o.transform().localPosition();
    o.transform().setLocalPosition({p.x, p.y, old.z});
}

// Screen point to the content parent's own space.
std::optional<glm::vec2> toParentSpace(const GameObject& content, glm::vec2 screen, glm::vec2 screenSize) {
    // The parent's space is used because a drag moves the content itself, and a point measured in
    // the content's own space would shift with it.
    if (!content.parent()) return std::nullopt;
    return geometryOf(*content.parent(), screenSize).toLocal(screen);
}

}  // namespace

GameObject& ScrollRect::view() const { return viewport_ ? *viewport_ : gameObject(); }

// Needs content_ to be set. With a viewport of 0..100, content at 20..320 leaves a gap at the
// start and gets -20; content at -250..50 leaves one at the end and gets +50.
glm::vec2 ScrollRect::clampShift(glm::vec2 screenSize) const {
    const UiRect c = geometryOf(*content_, screenSize).screenBounds();
    const UiRect v = geometryOf(view(), screenSize).screenBounds();
    glm::vec2 shift(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float cMin = c.min()[axis], cMax = c.max()[axis], vMin = v.min()[axis], vMax = v.max()[axis];
        if (cMax - cMin <= vMax - vMin) {
            shift[axis] = vMin - cMin;                 // shorter than the window: keep it at the start
            if (axis == 1) shift[axis] = vMax - cMax;  // lists start at the top
        } else if (cMin > vMin) {
            shift[axis] = vMin - cMin;
        } else if (cMax < vMax) {
            shift[axis] = vMax - cMax;
        }
    }
    return shift;
}

void ScrollRect::moveContentTo(glm::vec2 position, glm::vec2 screenSize) {
    if (!content_) return;
    const glm::vec2 before = anchoredOf(*content_);
    glm::vec2 p = before;
    if (horizontal_) p.x = position.x;
    if (vertical_) p.y = position.y;
    // The content is moved first because clampShift measures it where it now stands.
    setAnchoredOf(*content_, p);
    if (movement_ == ScrollMovement::Clamped && content_->parent()) {
        const glm::vec2 shiftScreen = clampShift(screenSize);
        if (shiftScreen != glm::vec2(0.0f)) {
            const UiGeometry parent = geometryOf(*content_->parent(), screenSize);
            if (parent.toScreen.invertible()) {
                // The shift is a distance, so it is converted as a vector, without the parent's
                // offset.
                glm::vec2 shift = parent.toScreen.inverse().applyVector(shiftScreen);
                if (!horizontal_) shift.x = 0;
                if (!vertical_) shift.y = 0;
                setAnchoredOf(*content_, anchoredOf(*content_) + shift);
                for (int axis = 0; axis < 2; ++axis)
                    if (std::fabs(shift[axis]) > 1e-4f) velocity_[axis] = 0;  // ran into an edge
            }
        }
    }
    // Compared after clamping, so pushing against an edge without any net movement raises nothing.
    if (anchoredOf(*content_) != before) onValueChanged_.invoke(normalizedPosition());
}

void ScrollRect::onBeginDrag(PointerEvent& event) {
    if (!content_) return;
    const auto p = toParentSpace(*content_, event.position, event.screenSize);
    if (!p) return;
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
    pointerStart_ = *p;
    // Both starts stay fixed for the whole drag. Each onDrag adds the full finger offset to
    // contentStart_, so rounding does not build up, and content held at an edge moves again only
    // when the finger comes back past that point.
    contentStart_ = anchoredOf(*content_);
    lastPosition_ = contentStart_;
    lastDragTime_ = runtime().clock().realtimeSinceStartup();
}

void ScrollRect::onDrag(PointerEvent& event) {
    if (!dragging_ || !content_) return;
    const auto p = toParentSpace(*content_, event.position, event.screenSize);
    if (!p) return;
    moveContentTo(contentStart_ + (*p - pointerStart_), event.screenSize);
    // Follow the speed of the finger, smoothed over a few frames.
    const glm::vec2 now = anchoredOf(*content_);
    const double t = runtime().clock().realtimeSinceStartup();
    const float dt = static_cast<float>(t - lastDragTime_);
    if (dt > 1e-4f) {
        const glm::vec2 speed = (now - lastPosition_) / dt;
        // The weight grows with the time step: 0.016 s blends in 16% of the new speed, and 0.1 s
        // or more replaces the old one.
        velocity_ = glm::mix(velocity_, speed, std::min(1.0f, dt * 10.0f));
    }
    lastPosition_ = now;
    lastDragTime_ = t;
}

void ScrollRect::onEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::update() {
    if (dragging_ || !inertia_ || !content_) return;
    // Decay alone would never quite reach zero, so a glide below one unit per second is ended
    // here.
    if (glm::length(velocity_) < 1.0f) {
        velocity_ = glm::vec2(0.0f);
        return;
    }
    const float dt = runtime().clock().unscaledDeltaTime();
    // Raising the rate to the elapsed time makes the slowdown independent of frame rate: at 0.135,
    // a speed of 1000 is 135 after one second, however many frames that took.
    velocity_ *= std::pow(deceleration_, dt);
    moveContentTo(anchoredOf(*content_) + velocity_ * dt, uiScreenSize(runtime()));
}

glm::vec2 ScrollRect::normalizedPosition() const {
    if (!content_) return glm::vec2(0.0f);
    const glm::vec2 screen = uiScreenSize(runtime());
    const UiRect c = geometryOf(*content_, screen).screenBounds();
    const UiRect v = geometryOf(view(), screen).screenBounds();
    glm::vec2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float room = c.size()[axis] - v.size()[axis];
        // With content 300 long, a window of 100 and the content starting 50 before it, this is 50
        // / 200 = 0.25. Content that fits has no room to scroll and reports 0.
        out[axis] = room > 0 ? (v.min()[axis] - c.min()[axis]) / room : 0.0f;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(glm::vec2 position) {
    if (!content_ || !content_->parent()) return;
    const glm::vec2 screen = uiScreenSize(runtime());
    const UiRect c = geometryOf(*content_, screen).screenBounds();
    const UiRect v = geometryOf(view(), screen).screenBounds();
    glm::vec2 shiftScreen(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float room = c.size()[axis] - v.size()[axis];
        if (room <= 0) continue;
        // The inverse of normalizedPosition: 0.25 with a room of 200 puts the content's start 50
        // before the window's.
        const float wantMin = v.min()[axis] - glm::clamp(position[axis], 0.0f, 1.0f) * room;
        shiftScreen[axis] = wantMin - c.min()[axis];
    }
    const UiGeometry parent = geometryOf(*content_->parent(), screen);
    if (!parent.toScreen.invertible()) return;
    moveContentTo(anchoredOf(*content_) + parent.toScreen.inverse().applyVector(shiftScreen), screen);
    // Ends a glide in progress, which would otherwise carry the content away from the requested
    // position.
    velocity_ = glm::vec2(0.0f);
}

}  // namespace engine
