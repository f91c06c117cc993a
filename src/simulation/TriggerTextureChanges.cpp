/*
 * Picks the material for a speed sign from its trigger's limit and puts it on the renderer at
 * start.
 */
#include "simulation/TriggerTextureChanges.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "simulation/SpeedSignMaterials.h"
#include "simulation/TriggerPropertiesForTrain.h"

void TriggerTextureChanges::start() {
    if (!_scr) _scr = gameObject().getComponent<TriggerPropertiesForTrain>();
    // A limit with no index or an empty slot leaves `_tex` alone, so a preset material still
    // applies.
    if (_scr && _scr->mTriggerState == eTRIGGER_STATE::SpeedLimiter)
        if (const auto index = SpeedSignMaterials::IndexOf(_scr->SpeedLimit); index && _textueres[*index])
            _tex = _textueres[*index];
    auto* renderer = gameObject().getComponent<engine::MeshRenderer>();
    if (renderer && _tex) renderer->setSharedMaterial(_tex);
}
