/*
 * Drives the blink from a repeating scheduler call that lasts from enable to disable, with one
 * flag choosing the colour.
 */
#include "frontend/glowingA.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"

void glowingA::onEnable() {
    showingSecond_ = false;
    // A zero or negative period falls back to half a second.
    const float period = f_Targettimer > 0.0f ? f_Targettimer : 0.5f;
    runtime().scheduler().invokeRepeating(this, "Glow", period, period, [this] { Glow(); });
}

void glowingA::onDisable() { runtime().scheduler().cancelInvoke(this, "Glow"); }

void glowingA::Glow() {
    showingSecond_ = !showingSecond_;
    if (auto* image = gameObject().getComponent<engine::Image>()) image->setColor(showingSecond_ ? _color2 : _color1);
}
