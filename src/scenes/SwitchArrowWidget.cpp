#include "scenes/SwitchArrowWidget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/SwitchArrow.h"
#include "scenes/HudArt.h"

namespace {

engine::GameObject& arrow(engine::GameObject& slider, const char* name, bool right, float x) {
    engine::GameObject& o = slider.createChild(name);
    // Over the slider, on the half the finger is to push towards.
    o.addComponent<engine::RectTransform>().place({0.5f, 1.0f}, {0.5f, 0.0f}, {x, 6.0f}, {84.0f, 64.0f});
    auto& image = o.addComponent<engine::Image>();
    image.setSprite(hudart::arrowIcon(right));
    image.setColor(hudart::kGold);
    image.setRaycastTarget(false);  // the slider under it keeps its touches
    o.setActive(false);
    return o;
}

}  // namespace

void buildSwitchArrow(engine::GameObject& slider) {
    auto& shows = slider.addComponent<SwitchArrow>();
    shows._left = &arrow(slider, "SwitchArrowLeft", false, -70.0f);
    shows._right = &arrow(slider, "SwitchArrowRight", true, 70.0f);
}
