/*
 * Plays one interface element's way in and way out as tweens. On waking, the element notes its
 * home coordinate or starting scale and is shifted aside, so that the way in has somewhere to come
 * from. Each tween goes through one helper that sets easing, delay and looping and keeps it in a
 * shared list; both directions empty that list first, so two animations never pull at the same
 * element. A timed way out can also be queued, and a new way in cancels it.
 */
#include "frontend/MoveUIBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void MoveUIBase::awake() {
    engine::Transform& t = transform();
    ownScale_ = t.localScale();
    // A pop-up with no start scale of its own begins 0.5 below its resting x scale: 1.0 gives 0.5.
    if (_val == 0.0f) _val = ownScale_.x - 0.5f;
    if (addValue == 0) addValue = 1;
    if (alphaVal == 0.0f) alphaVal = 1.0f;
    if (time == 0.0f) time = 1.0f;
    glm::vec3 p = t.position();
    if (xDir) {
        // Home has to be read before the shift: at x 3 with `addValue` 2 and `left` set, 3 is kept
        // and the element waits at 1.
        _val = p.x;
        p.x += left ? -static_cast<float>(addValue) : static_cast<float>(addValue);
    }
    if (yDir) {
        _val = p.y;
        p.y += up ? static_cast<float>(addValue) : -static_cast<float>(addValue);
    }
    if (xDir || yDir) t.setPosition(p);
    // Transparent before anything plays, so a fade that starts at once starts from 0.
    if (IsText && alphaFade) {
        setAlpha(0.0f);
    } else {
        _textColor = colour();
    }
    if (directPlay) CallAnim();
}

engine::UiColor MoveUIBase::colour() const {
    if (IsText) {
        if (auto* text = gameObject().getComponent<engine::Text>()) return text->color();
    } else if (auto* image = gameObject().getComponent<engine::Image>()) {
        return image->color();
    }
    // With no text or image to ask, opaque white stands in, so a fade still has a start value.
    return engine::UiColor(1.0f);
}

void MoveUIBase::setAlpha(float a) {
    engine::Graphic* g = IsText ? static_cast<engine::Graphic*>(gameObject().getComponent<engine::Text>())
                                : static_cast<engine::Graphic*>(gameObject().getComponent<engine::Image>());
    if (g) g->setAlpha(a);
}

engine::Tween MoveUIBase::styled(engine::Tween tween, float withDelay, bool looped) {
    tween.ease(effectType).delay(withDelay);
    // The way out passes false here and so plays once, whatever `loopType` says.
    if (!looped) {
        running_.push_back(tween);
        return tween;
    }
    if (loopType == MoveUILoopType::loop) tween.loops(-1, engine::LoopMode::Restart);
    if (loopType == MoveUILoopType::pingPong) tween.loops(-1, engine::LoopMode::PingPong);
    running_.push_back(tween);
    return tween;
}

void MoveUIBase::stopRunning() {
    for (engine::Tween& t : running_) t.kill();
    running_.clear();
}

// Negative durations are raised to zero, which matters because the way in asks for `time` - 0.1.
// On completion the target alpha is set once more, so the fade ends exactly on it.
void MoveUIBase::fadeTo(float target, float duration, float withDelay, bool looped) {
    // The start is read when the fade begins, after its delay.
    styled(runtime().tweens().to(
               &gameObject(), [this] { return colour().a; }, [this](float a) { setAlpha(a); }, target,
               std::max(duration, 0.0f)),
           withDelay, looped)
        .onComplete([this, target] { setAlpha(target); });
}

void MoveUIBase::slideHome() {
    auto& tw = runtime().tweens();
    if (xDir) styled(tw.moveX(gameObject(), _val, time), delay, true);
    if (yDir) styled(tw.moveY(gameObject(), _val, time), delay, true);
}

void MoveUIBase::CallAnim() {
    stopRunning();
    // A way out still queued by CallWithReverse would otherwise send the element off again after
    // it has been called back in.
    runtime().scheduler().cancelInvoke(this, "ReverseAnim");
    auto& tw = runtime().tweens();
    engine::GameObject& o = gameObject();
    const float z = transform().localScale().z;
    if (popup) styled(tw.scale(o, {ownScale_.x, ownScale_.y, z}, time).from(glm::vec3(_val, _val, z)), delay, true);
    // Relative to the current scale: x and y each lose 0.5, while z stays as it is.
    if (scale) styled(tw.scale(o, {-0.5f, -0.5f, 0.0f}, time).relative(), delay, true);
    if (scaleF) styled(tw.scale(o, {1.0f, 1.0f, z}, time), delay, true);
    if (alphaFade) fadeTo(alphaVal, time - 0.1f, delay, true);
    if (moveToPos) styled(tw.move(o, _pos, time), delay, true);
    if (!alphaFade) slideHome();
}

void MoveUIBase::ReverseAnim() {
    stopRunning();
    auto& tw = runtime().tweens();
    engine::GameObject& o = gameObject();
    // The way out is one unit, whatever the way in was, and it is played once: a
    // page on its way out does not come back by itself.
    if (xDir) styled(tw.moveX(o, left ? _val - 1.0f : _val + 1.0f, time), revdelay, false);
    // It leaves by the side it came from: with home at y 4 and `up` set, it goes to 5.
    if (yDir) styled(tw.moveY(o, up ? _val + 1.0f : _val - 1.0f, time), revdelay, false);
    if (alphaFade) fadeTo(0.0f, time, revdelay, false);
}

void MoveUIBase::CallWithReverse() {
    stopRunning();
    slideHome();
    // The wait counts from this call, not from the end of `delay`: with `time` 2 the way out is
    // called after 3 seconds, and `revdelay` is added on top.
    runtime().scheduler().invoke(this, "ReverseAnim", time + 1.0f, [this] { ReverseAnim(); });
}
