/*
 * Paints the path lights red in start, then turns the one for the trigger's direction green;
 * update makes that light blink by swapping its colour on a timer. The trigger's state and
 * direction are read once, so they must be set before start runs.
 */
#include "simulation/TrackChangerIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "simulation/TriggerPropertiesForTrain.h"

void TrackChangerIndicator::start() {
    _script = gameObject().getComponent<TriggerPropertiesForTrain>();
    for (std::size_t k = 0; k < _PathIndicator.size(); ++k) {
        auto* renderer = _PathIndicator[k] ? _PathIndicator[k]->getComponent<engine::MeshRenderer>() : nullptr;
        if (renderer) renderer->setSharedMaterial(_RedMaterial[k]);
    }
    if (!_script || _script->mTriggerState != eTRIGGER_STATE::DirectionChangeEnable) return;
    // The lights show where the line goes, not the swipe a fake window asks for.
    const auto k = static_cast<std::size_t>(_script->mDirection);
    if (k >= _PathIndicator.size() || !_PathIndicator[k]) return;
    engine::GameObject& light = *_PathIndicator[k];
    if (auto* renderer = light.getComponent<engine::MeshRenderer>()) {
        renderer->setSharedMaterial(_GreenMaterial[k]);
        // Taken after the green material is set, because update writes the blink colours through
        // this pointer.
        _MaterialForEnabled = &renderer->material();
    }
    glm::vec3 p = light.transform().localPosition();
    p.x = kLitLightX;
    light.transform().setLocalPosition(p);
}

void TrackChangerIndicator::update() {
    if (!_script) return;
    f_timer += runtime().clock().deltaTime();
    if (f_timer < f_Targettimer) return;
    colorTag = colorTag == 0 ? 1 : 0;
    if (_MaterialForEnabled) _MaterialForEnabled->colour = colorTag == 1 ? _color2 : _color1;
    // The overshoot is dropped: with 0.2 s frames and a 0.5 s target, a flip comes after 0.6 s.
    f_timer = 0.0f;
}
