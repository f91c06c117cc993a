/*
 * Sets the drag of one wheel body each frame: light without a level, heavy while the level holds
 * the train, and otherwise ruled by the brake.
 */
#include "simulation/TrainWheelsScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "simulation/LevelHooks.h"
#include "state/GlobalVariables.h"

void TrainWheelsScript::start() {
    body_ = gameObject().getComponent<engine::Rigidbody>();
    if (body_) body_->setMaxAngularVelocity(kMaxAngularVelocity);
}

void TrainWheelsScript::update() {
    if (!body_) return;
    if (!LevelHooks::Instance) {
        body_->setDrag(0.1f);  // menu scenes: the backdrop train rolls freely
        return;
    }
    switch (GlobalVariables::mGameState) {
        case eGAME_STATE::InitialDelay:
        case eGAME_STATE::LevelComplete:
        case eGAME_STATE::LevelFailed:
        case eGAME_STATE::Station: body_->setDrag(50.0f); return;
        default: break;
    }
    if (LevelHooks::Instance->IsBreak()) {
        const float drag = body_->drag();
        // Braking eases the drag towards 3: at 0.02 s and a speed of 0.5, each frame closes 1 % of
        // the gap, so 0 becomes 0.03.
        body_->setDrag(drag + (3.0f - drag) * std::clamp(runtime().clock().deltaTime() * f_DragSpeed, 0.0f, 1.0f));
    } else {
        body_->setDrag(0.0f);
    }
}
