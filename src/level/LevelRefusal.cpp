/*
 * Builds the refusal notice from nothing in the given scene: a canvas, a tinted backdrop and the
 * localised text with the reason filled in. Each call creates a new set of objects, so one refusal
 * should call it once.
 */
#include "level/LevelRefusal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localisation/TextKeys.h"
#include "localisation/setLanguageText.h"

void LevelRefusal::show(engine::Scene& scene, const std::string& reason) {
    engine::GameObject& root = scene.createObject("LevelRefused");
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.scaleWithScreenSize({1280.0f, 720.0f}, 0.5f);
    canvas.setSortOrder(30);
    engine::GameObject& back = root.createChild("Backdrop");
    // On the 1280 by 720 reference screen this leaves 90 units free at either side and 230 above
    // and below.
    back.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1100.0f, 260.0f});
    back.addComponent<engine::Image>().setColor({0.35f, 0.05f, 0.05f, 0.9f});
    engine::GameObject& o = back.createChild(kTextName);
    o.addComponent<engine::RectTransform>().stretch({30.0f, 20.0f}, {30.0f, 20.0f});
    auto& text = o.addComponent<engine::Text>();
    text.setFontSize(28);
    text.setAlignment(engine::TextAnchor::MiddleCenter);
    localisedWidget(text).show(gametext::level_refused, reason);
}
