#include "simulation/StationPointAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

void StationPointAnimation::start() {
    auto* renderer = gameObject().getComponent<engine::MeshRenderer>();
    if (!renderer) return;
    // The marker's own copy of its material, so markers sharing one swing on their own.
    runtime()
        .tweens()
        .colour(
            &gameObject(), [renderer] { return renderer->material().colour; },
            [renderer](glm::vec4 c) { renderer->material().colour = c; }, _ToColor, _Time)
        .ease(engine::Ease::Linear)
        .loops(-1, engine::LoopMode::PingPong);
}
