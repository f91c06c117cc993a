/*
 * Walks a keyboard highlight over an open pop-up's buttons and turns Enter into a click on the
 * highlighted one. Buttons are looked up by name on each key press, so one that has since been
 * hidden or dimmed is passed over. When the page closes, the highlight and the focus are both
 * dropped, and the next opening starts afresh.
 */
#include "frontend/PopUpKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "frontend/MenuPopUp.h"

namespace {

constexpr float kLitScale = 1.12f;

}  // namespace

engine::GameObject* PopUpKeys::pressable(const std::string& name) const {
    engine::GameObject* o = runtime().find(name);
    if (!o || !o->activeInHierarchy()) return nullptr;
    const auto* image = o->getComponent<engine::Image>();
    // Slightly under 1 still counts as undimmed, which leaves room for float error at the end of a
    // fade.
    return image && image->alpha() > 0.99f ? o : nullptr;
}

void PopUpKeys::highlight(engine::GameObject* button, bool on) {
    if (!button) return;
    button->transform().setLocalScale(glm::vec3(on ? kLitScale : 1.0f));
    lit_ = on ? button : nullptr;
}

std::string PopUpKeys::focused() const {
    return focus_ >= 0 && focus_ < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(focus_)] : "";
}

void PopUpKeys::update() {
    if (!page || !page->isOpen()) {
        highlight(lit_, false);
        focus_ = -1;
        return;
    }
    const engine::Input* input = engine::Input::of(runtime());
    const int count = static_cast<int>(buttons.size());
    if (!input || count == 0) return;
    int step = 0;
    if (input->getKeyDown(engine::Key::Right) || input->getKeyDown(engine::Key::Down)) step = 1;
    if (input->getKeyDown(engine::Key::Left) || input->getKeyDown(engine::Key::Up)) step = -1;
    if (step != 0) {
        // The next button that can be pressed, going round.
        for (int tries = 1; tries <= count; ++tries) {
            // Without a focus, forward starts at the first button and backward at the last: with
            // three buttons, -1 + 1 gives 0, and 0 - 1 wraps to 2. Adding `count` before the
            // second remainder keeps the index from going negative.
            const int at = (((focus_ < 0 ? (step > 0 ? -1 : 0) : focus_) + step * tries) % count + count) % count;
            if (engine::GameObject* o = pressable(buttons[static_cast<std::size_t>(at)])) {
                // The old button goes first, because switching a highlight off also clears `lit_`.
                highlight(lit_, false);
                focus_ = at;
                highlight(o, true);
                break;
            }
        }
    }
    // Checked again here, as the button may have been dimmed since the arrows reached it.
    if (input->getKeyDown(engine::Key::Enter) && pressable(focused()))
        if (engine::UiSystem* ui = engine::UiSystem::find(runtime())) ui->clickObject(focused());
}
