/*
 * Fades the Image on its own object in or out by its alpha. Both directions share one tween tied
 * to that object, and starting a fade kills the one before it, so the latest call decides where
 * the overlay ends.
 */
#include "selection/ScreenFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"

void ScreenFade::awake() {
    image_ = gameObject().getComponent<engine::Image>();
    if (image_) image_->setRaycastTarget(false);
}

// The tween's callbacks hold this and image_, so it must not outlive the component.
void ScreenFade::onDestroy() { runtime().tweens().killTarget(gameObject()); }

void ScreenFade::reveal() {
    covering_ = false;
    fadeTo(0.0f);
}

void ScreenFade::cover() {
    covering_ = true;
    fadeTo(1.0f);
}

void ScreenFade::fadeTo(float alpha) {
    if (!image_) return;
    auto& tweens = runtime().tweens();
    tweens.killTarget(gameObject());
    image_->setEnabled(true);
    tweens
        .to(
            &gameObject(), [this] { return image_->alpha(); }, [this](float a) { image_->setAlpha(a); }, alpha,
            duration)
        .onComplete([this, alpha] {
            image_->setAlpha(alpha);
            // A clear overlay is not drawn at all.
            if (alpha == 0.0f) image_->setEnabled(false);
        });
}
