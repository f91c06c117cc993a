/*
 * Flies the camera to the menu pose with tweens, then pins it to the pose held in `_posTransform`.
 * `isStartMovement` separates the two phases, and the delayed finishMovement flips it and lets the
 * menu begin its own entrance.
 */
#include "frontend/MenuPageCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "frontend/MenuPageHandler.h"
#include "frontend/MenuTrainMovement.h"

void MenuPageCamera::start() {
    if (auto* camera = gameObject().getComponent<engine::Camera>()) {
        auto distances = camera->layerCullDistances();
        // Only the listed layers are changed; the others keep the distances read from the camera.
        for (int layer : kFarLayers) distances[static_cast<std::size_t>(layer)] = kFarDistance;
        camera->setLayerCullDistances(distances);
    }
    FadeFromLoading();
    _posTransform = _MenuposTransform;
    if (_posTransform) {
        auto& tweens = runtime().tweens();
        tweens.move(gameObject(), _posTransform->transform().position(), timer).ease(_easetype);
        tweens.rotate(gameObject(), _posTransform->transform().rotation(), timer).ease(_easetype);
    }
    // Added after the tweens have taken their duration: with the default of 3 the flight lasts 3 s
    // and finishMovement comes at 3.5 s.
    timer += 0.5f;
    runtime().scheduler().invoke(this, "FinishMovement", timer, [this] { finishMovement(); });
}

void MenuPageCamera::finishMovement() {
    isStartMovement = true;
    if (_scr) _scr->setEnabled(true);
    if (MenuPageHandler::Instance) MenuPageHandler::Instance->setToMenuPage();
}

void MenuPageCamera::lateUpdate() {
    // Until the flight is over the tweens own the transform; copying the pose earlier would
    // override them.
    if (!isStartMovement || !_posTransform) return;
    transform().setPositionAndRotation(_posTransform->transform().position(), _posTransform->transform().rotation());
}

// The delayed call captures `this`, so it must not outlive the component.
void MenuPageCamera::onDestroy() { runtime().scheduler().cancelAll(this); }

// Once the flight is over, the next lateUpdate jumps to the new pose without a tween.
void MenuPageCamera::ChangeCamera(int cameraID) {
    if (cameraID == 1)
        _posTransform = _SettingsTransform;
    else if (cameraID == 0)
        _posTransform = _MenuposTransform;
}

void MenuPageCamera::FadeFromLoading() { fadeTo(0.0f); }

void MenuPageCamera::FadeToLoading() { fadeTo(1.0f); }

void MenuPageCamera::fadeTo(float alpha) {
    engine::Image* overlay = _FadeAnimation;
    if (!overlay) return;
    runtime().tweens().to(
        &overlay->gameObject(), [overlay] { return overlay->alpha(); }, [overlay](float a) { overlay->setAlpha(a); },
        alpha, kFadeTime);
}
