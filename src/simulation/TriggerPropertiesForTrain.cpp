/*
 * Swaps the box of a direction-change trigger for a small trigger sphere at start and leaves other
 * kinds of trigger as they are.
 */
#include "simulation/TriggerPropertiesForTrain.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

void TriggerPropertiesForTrain::start() {
    if (mTriggerState != eTRIGGER_STATE::DirectionChangeEnable) return;
    auto* box = gameObject().getComponent<engine::BoxCollider>();
    // Without a box, no sphere is added.
    if (!box) return;
    box->setEnabled(false);
    auto& sphere = gameObject().addComponent<engine::SphereCollider>();
    sphere.setIsTrigger(true);
    sphere.setRadius(kSwitchWindowRadius);
}
