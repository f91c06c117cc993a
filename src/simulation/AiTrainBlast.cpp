/*
 * Switches the cars of a train between held and loose: start() holds them and blastAiTrain() lets
 * them go. Separately, a collision with an object tagged BlastObject sets that object off.
 */
#include "simulation/AiTrainBlast.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "simulation/BlastObject.h"

namespace {
// Collider and body change together, so a loose car both collides and obeys forces while a held
// one does neither. A missing part is skipped.
void setCar(engine::GameObject* car, bool loose) {
    if (!car) return;
    if (auto* box = car->getComponent<engine::BoxCollider>()) box->setEnabled(loose);
    if (auto* body = car->getComponent<engine::Rigidbody>()) body->setIsKinematic(!loose);
}
}  // namespace

void AiTrainBlast::start() {
    for (auto* car : trainChildrens) setCar(car, false);
}

void AiTrainBlast::blastAiTrain() {
    // The root's own box stops answering, so one meeting breaks the train up once.
    if (auto* box = gameObject().getComponent<engine::BoxCollider>()) box->setEnabled(false);
    for (auto* car : trainChildrens) setCar(car, true);
}

void AiTrainBlast::onCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other || !other->compareTag("BlastObject")) return;
    if (auto* blast = other->getComponent<BlastObject>()) blast->BlastVehicle();
    // Without the tag, further contacts with the same object return early and cannot blast it
    // again.
    other->setTag("Untagged");
}
