/*
 * Runs an endless scale tween while the button is enabled and restores the size recorded in awake
 * when it is disabled.
 */
#include "frontend/ButtonScaleAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

void ButtonScaleAnim::awake() { restScale_ = transform().localScale(); }

void ButtonScaleAnim::onEnable() {
    tween_.kill();
    transform().setLocalScale(restScale_);
    // The target is absolute: a newChangeValue of 0.1 scales to 1.1 on each axis, whatever
    // restScale_ is.
    tween_ = runtime()
                 .tweens()
                 .scale(gameObject(), glm::vec3(1.0f + newChangeValue), timeForAnim)
                 .ease(engine::Ease::Linear)
                 .loops(-1, engine::LoopMode::PingPong);
}

void ButtonScaleAnim::onDisable() {
    tween_.kill();
    // Back to rest, so the next activation breathes from the same size.
    transform().setLocalScale(restScale_);
}
