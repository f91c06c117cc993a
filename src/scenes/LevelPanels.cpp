/*
 * Provides the building blocks of the level's panels: a canvas with a backdrop, plain and
 * localised texts, and buttons. A caller makes the panel first and then hangs texts and buttons on
 * the root it returns, beside the backdrop. Positions are offsets from the parent's centre, in
 * units of a 1280 x 720 screen.
 */
#include "scenes/LevelPanels.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localisation/setLanguageText.h"
#include "scenes/MenuArt.h"

namespace levelpanels {

using engine::GameObject;

GameObject& panel(engine::Scene& scene, const std::string& name, int sortOrder, glm::vec2 size) {
    GameObject& root = scene.createObject(name);
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.scaleWithScreenSize({1280.0f, 720.0f}, 0.5f);
    canvas.setSortOrder(sortOrder);
    // A panel starts hidden; whoever owns it enables the canvas to show it.
    canvas.setEnabled(false);
    // Tagged as a background: the click pipeline looks past it to the buttons on it.
    GameObject& back = root.createChild("Backdrop");
    back.setTag("BG");
    back.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    auto& image = back.addComponent<engine::Image>();
    // The picture is made for this very size, so its corners keep their radius of 28 instead of
    // being stretched with the box. Fractions of a size are cut off.
    image.setSprite(menuart::roundedBox(static_cast<int>(size.x), static_cast<int>(size.y), 28));
    image.setColor(kPanel);
    return root;
}

engine::Text& text(GameObject& parent, const std::string& name, const std::string& value, glm::vec2 at, int size,
                   glm::vec2 box) {
    GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, at, box);
    auto& t = o.addComponent<engine::Text>();
    t.setText(value);
    t.setFontSize(size);
    t.setAlignment(engine::TextAnchor::MiddleCenter);
    t.setColor(kPanelText);  // the toolkit's dark default would vanish on the dark panels
    return t;
}

engine::Text& caption(GameObject& parent, const std::string& name, const char* key, glm::vec2 at, int size,
                      glm::vec2 box) {
    engine::Text& t = text(parent, name, "", at, size, box);
    // The text is created empty because localise supplies the words for the key.
    localise(t, key);
    return t;
}

GameObject& button(GameObject& parent, const std::string& name, const char* key, glm::vec2 at, glm::vec2 size,
                   engine::UiColor colour) {
    GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    auto& image = o.addComponent<engine::Image>();
    image.setSprite(menuart::roundedBox(static_cast<int>(size.x), static_cast<int>(size.y), 18));
    image.setColor(colour);
    o.addComponent<engine::Button>();
    GameObject& label = o.createChild("Label");
    // The insets keep the words off the button's edge: a 240 x 84 button leaves them 220 x 76.
    label.addComponent<engine::RectTransform>().stretch({10.0f, 4.0f}, {10.0f, 4.0f});
    auto& t = label.addComponent<engine::Text>();
    t.setFontSize(30);
    t.setBold(true);
    t.setColor(kPanelText);
    t.setShrinkToFit(16);  // a long word in some language shrinks rather than leaving the button
    t.setAlignment(engine::TextAnchor::MiddleCenter);
    // Size, weight and shrinking are already set when the localised words arrive.
    localise(t, key, true);
    return o;
}

}  // namespace levelpanels
