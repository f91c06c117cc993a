/*
 * Hides an optional effect object at the start and shows it again on request.
 */
#include "simulation/BlastThisObjectNow.h"

#include "engine/core/GameObject.h"

void BlastThisObjectNow::start() {
    if (blastParticleEffect) blastParticleEffect->setActive(false);
}

void BlastThisObjectNow::showParticleNow() {
    if (blastParticleEffect) blastParticleEffect->setActive(true);
}
