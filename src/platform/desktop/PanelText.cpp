/*
 * Builds one child object with a rectangle and a text component, and returns the text so the
 * caller can recolour or reword it later.
 */
#include "platform/desktop/PanelText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

engine::Text& panelText(engine::GameObject& parent, const std::string& name, const std::string& value, int size,
                        glm::vec2 at, glm::vec2 box, bool bold) {
    engine::GameObject& o = parent.createChild(name);
    // `at` is the offset from the parent's middle, so {0, 0} is dead centre.
    o.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, at, box);
    auto& t = o.addComponent<engine::Text>();
    t.setText(value);
    t.setFontSize(size);
    t.setBold(bold);
    t.setColor({1.0f, 1.0f, 1.0f, 1.0f});
    t.setAlignment(engine::TextAnchor::MiddleCenter);
    return t;
}
