/*
 * Scrolls a material's main texture by adding speed times frame time to its offset, separately for
 * x and y.
 */
#include "simulation/UVMapping.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void UVMapping::start() {
    // A material assigned beforehand is used as it is, so scrolling shows on everything that
    // shares it.
    if (!_Material)
        if (auto* renderer = gameObject().getComponent<engine::MeshRenderer>()) {
            renderer->material();  // makes the renderer's material its own, so scrolling touches it alone
            _Material = renderer->sharedMaterial();
        }
    // Scrolling continues from the material's own offset.
    if (_Material) Val = _Material->getTextureOffset("_MainTex");
}

void UVMapping::update() {
    const float dt = runtime().clock().deltaTime();
    if (mb_IsXMovement) Val.x += mf_XSpeed * dt;
    if (mb_IsYMovement) Val.y += mf_YSpeed * dt;
    if ((mb_IsXMovement || mb_IsYMovement) && _Material) _Material->setTextureOffset("_MainTex", Val);
}
