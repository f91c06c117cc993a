/*
 * Polls the keys on each update and turns them into pointers and clicks on named widgets, except
 * for the power slider, whose value is set directly. The id of a holding pointer is kept in an
 * optional, which marks the hold as running and is needed later to release it. Without an input or
 * a UI system nothing happens.
 */
#include "frontend/KeyboardDriving.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::Key;

// Presses the named widget while `held`, letting go when the key comes up.
void holdWhile(engine::UiSystem& ui, const engine::Input& input, Key key, const std::string& name,
               std::optional<int>& pointer) {
    // An empty `pointer` means nothing is held. If the hold fails it stays empty, and the key has
    // to go down afresh for another try.
    if (input.getKeyDown(key) && !pointer) {
        const auto tap = ui.holdObject(name);
        if (tap.ok) pointer = tap.pointerId;
    } else if (!input.getKey(key) && pointer) {
        ui.releasePointer(*pointer);
        pointer.reset();
    }
}

}  // namespace

void KeyboardDriving::update() {
    engine::Input* input = engine::Input::of(runtime());
    engine::UiSystem* ui = engine::UiSystem::find(runtime());
    if (!input || !ui) return;

    if (engine::GameObject* power = runtime().find("Accelerometer"))
        if (auto* slider = power->getComponent<engine::Slider>()) {
            // Scaled by the slider's range: half a second on a 0 to 10 slider moves it by 0.8 *
            // 0.5 * 10 = 4. Unscaled time keeps the rate independent of the time scale.
            const float step = kPowerPerSecond * runtime().clock().unscaledDeltaTime() * (slider->maxValue() - slider->minValue());
            if (input->getKey(Key::Up)) slider->setValue(slider->value() + step);
            if (input->getKey(Key::Down)) slider->setValue(slider->value() - step);
        }
    holdWhile(*ui, *input, Key::B, "BreakButton", brakePointer_);
    holdWhile(*ui, *input, Key::H, "Horn", hornPointer_);

    // The switch slider: press it, drag to the side the key points, release on key up.
    const bool left = input->getKey(Key::Left), right = input->getKey(Key::Right);
    if ((left || right) && !switchPointer_) {
        if (engine::GameObject* points = runtime().find("DirectionChangeSlider")) {
            const auto tap = ui->holdObject("DirectionChangeSlider");
            if (tap.ok) {
                switchPointer_ = tap.pointerId;
                const engine::UiRect r = ui->screenRectOf(*points);
                // Left wins when both keys are down. The side is fixed at the press, so the
                // opposite key counts only after an update with neither held.
                ui->movePointer(*switchPointer_, {left ? r.x : r.x + r.width, tap.position.y});
            }
        }
    } else if (!left && !right && switchPointer_) {
        ui->releasePointer(*switchPointer_);
        switchPointer_.reset();
    }

    if (input->getKeyDown(Key::C)) ui->clickObject("CameraButton");
    if (input->getKeyDown(Key::P)) ui->clickObject("PauseButton");
}
