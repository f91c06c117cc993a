#include "scenes/SwitchArrowWidget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/SwitchArrow.h"

namespace {

const engine::UiColor kArrow{1.0f, 0.82f, 0.2f, 1.0f};

engine::GameObject& arrow(engine::GameObject& slider, const char* name, const char* shape, float x) {
    engine::GameObject& o = slider.createChild(name);
    // Over the slider, on the half the finger is to push towards.
    o.addComponent<engine::RectTransform>().place({0.5f, 1.0f}, {0.5f, 0.0f}, {x, 6.0f}, {130.0f, 56.0f});
    auto& t = o.addComponent<engine::Text>();
    t.setText(shape);
    t.setFontSize(48);
    t.setBold(true);
    t.setColor(kArrow);
    t.setAlignment(engine::TextAnchor::MiddleCenter);
    t.setRaycastTarget(false);  // the slider under it keeps its touches
    o.setActive(false);
    return o;
}

}  // namespace

void buildSwitchArrow(engine::GameObject& slider) {
    auto& shows = slider.addComponent<SwitchArrow>();
    shows._left = &arrow(slider, "SwitchArrowLeft", "<<<", -80.0f);
    shows._right = &arrow(slider, "SwitchArrowRight", ">>>", 80.0f);
}
