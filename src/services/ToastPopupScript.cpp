/*
 * Keeps a single live toast in Instance and slides its panel with two tweens per message, a rise
 * and a later fall.
 */
#include "services/ToastPopupScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

void ToastPopupScript::awake() {
    if (Instance && Instance != this) {
        runtime().destroy(gameObject());
        return;
    }
    Instance = this;
    runtime().dontDestroyOnLoad(gameObject());
}

void ToastPopupScript::onDestroy() {
    // A duplicate on its way out is not the Instance, so it leaves the pointer alone.
    if (Instance == this) Instance = nullptr;
}

void ToastPopupScript::Show(const std::string& msg) {
    if (ToastContent) ToastContent->setText(msg);
    if (!_panel) return;
    auto& tweens = runtime().tweens();
    // The fall still pending from an earlier message would otherwise pull the panel down under the
    // new text.
    tweens.killTarget(*_panel);
    // Real time: a toast also comes and goes while the game is paused.
    tweens.moveLocalY(*_panel, kShown, 0.5f).delay(0.5f).ease(engine::Ease::OutBack).ignoreTimeScale();
    tweens.moveLocalY(*_panel, kHidden, 0.5f).delay(2.0f).ease(engine::Ease::InBack).ignoreTimeScale();
}
