/*
 * Runs three independent effects: a spin applied in update, a repeating call that grows the label,
 * and a tween that fades the background in.
 */
#include "frontend/loadRotater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kLoading = "Loading.";
}

void loadRotater::onEnable() {
    if (loadingText) {
        loadingText->setText(kLoading);
        runtime().scheduler().invokeRepeating(this, "AddDot", 1.0f, 0.5f, [this] { AddDot(); });
    }
    if (background)
        if (auto* image = background->getComponent<engine::Image>()) {
            // The alpha is read before it is cleared, since it is the value the fade ends at.
            const engine::UiColor own = image->color();
            image->setAlpha(0.0f);
            runtime()
                .tweens()
                .alpha(
                    background, [image] { return image->color(); }, [image](glm::vec4 c) { image->setColor(c); }, own.a,
                    2.0f)
                .delay(1.0f);
        }
}

void loadRotater::onDisable() { runtime().scheduler().cancelInvoke(this, "AddDot"); }

void loadRotater::update() {
    engine::Transform& t = transform();
    // Multiplying on the right turns the object about its own z axis.
    t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(3.0f), glm::vec3(0.0f, 0.0f, -1.0f)));
}

void loadRotater::AddDot() {
    if (!loadingText) return;
    // "Loading." has 8 characters, so the label grows to 11 before the next call starts it over.
    if (loadingText->text().size() > 10) {
        loadingText->setText(kLoading);
    } else {
        loadingText->setText(loadingText->text() + ".");
    }
}
