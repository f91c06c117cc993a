#include "level/TrainDirectionChangeController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "level/GamePlayManager.h"

void TrainDirectionChangeController::start() {
    slider_ = gameObject().getComponent<engine::Slider>();
    if (!slider_) return;
    // The listener only reaches the controller through Instance, so it may outlive
    // this component without harm.
    slider_->onValueChanged().addListener([](float v) {
        if (GamePlayManager::Instance) GamePlayManager::Instance->OnDirectionChangeSlider(v);
    });
}

void TrainDirectionChangeController::onPointerUp(engine::PointerEvent&) { Release(); }

void TrainDirectionChangeController::Release() {
    if (slider_) slider_->setValue(0.0f);
}
