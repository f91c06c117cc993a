/*
 * Enables one set of paths and then disables the other, so an object in both lists ends up
 * inactive.
 */
#include "simulation/PathEnabler_arj.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void PathEnabler_arj::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() != "Engine") return;
    for (auto* o : EnablePaths)
        if (o) o->setActive(true);
    for (auto* o : DisablePaths)
        if (o) o->setActive(false);
}
