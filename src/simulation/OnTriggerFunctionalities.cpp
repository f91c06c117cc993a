/*
 * Lowers a crossing's gates with linear tweens, skipping null entries; mTriggerState acts as a
 * latch that OnTriggered clears, so a second call moves nothing.
 */
#include "simulation/OnTriggerFunctionalities.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

void OnTriggerFunctionalities::OnHornTriggerEnter() {
    for (engine::GameObject* gate : _Gates) {
        if (!gate) continue;
        glm::vec3 euler = gate->transform().eulerAngles();
        euler.x = 0.0f;
        runtime().tweens().rotate(*gate, euler, kCloseSeconds, engine::Space::World).ease(engine::Ease::Linear);
    }
}

void OnTriggerFunctionalities::OnTriggered() {
    if (mTriggerState == eTRIGGER_STATE::HornGateClose) OnHornTriggerEnter();
    mTriggerState = eTRIGGER_STATE::None;
}
