/*
 * Reads the shared Multiplier once in start, so an adapter has to have set it by then, and changes
 * the world position before the local scale.
 */
#include "frontend/adjustToScreen.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "frontend/UIResolutionSet.h"

void adjustToScreen::start() {
    const float m = UIResolutionSet::Multiplier;
    if (m == 0.0f) {
        // Multiplying by 0 would pile every such element up at x = 0.
        spdlog::warn("adjustToScreen on \"{}\": no resolution adapter has run yet; left as it is", gameObject().name());
        return;
    }
    engine::Transform& t = transform();
    glm::vec3 p = t.position();
    p.x *= m;
    t.setPosition(p);
    glm::vec3 s = t.localScale();
    // ShouldScale wins when both flags are set, and y then keeps its scale.
    if (ShouldScale) {
        s.x *= m;
    } else if (scalexy) {
        s.x *= m;
        s.y *= m;
    }
    t.setLocalScale(s);
}
