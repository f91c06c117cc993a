/*
 * Makes the interface elements the menu pages are assembled from, and gives them their entrance
 * animation. Buttons are a rounded box with a child named "Label" or "Icon", and page code finds
 * those children by these names. Text with a key is handed to the localisation, while text with an
 * empty key is left for code to fill. An element should be complete, with its children and final
 * colours, before popIn is called, because popIn records each alpha as the value to fade to and
 * then clears it.
 */
#include "scenes/MenuWidgets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/MoveUIBase.h"
#include "localisation/setLanguageText.h"
#include "scenes/MenuArt.h"

namespace menuwidgets {

// Returns the object it was given, so a page root can be created and set up in one expression.
engine::GameObject& canvas(engine::GameObject& object, int sortOrder) {
    auto& c = object.addComponent<engine::Canvas>();
    c.scaleWithScreenSize({1280.0f, 720.0f}, 0.5f);
    c.setSortOrder(sortOrder);
    return object;
}

engine::GameObject& roundedBox(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                               glm::vec2 size, engine::UiColor colour, int radius) {
    engine::GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().place(anchor, {0.5f, 0.5f}, at, size);
    auto& image = o.addComponent<engine::Image>();
    // The sprite is requested for this exact size and corner radius, with fractions of a unit cut
    // off. The tint is applied on top, so boxes of different colours can use the same shape.
    image.setSprite(menuart::roundedBox(static_cast<int>(size.x), static_cast<int>(size.y), radius));
    image.setColor(colour);
    return o;
}

namespace {

engine::Text& plainLabel(engine::GameObject& parent, const std::string& name, int size, engine::UiColor colour,
                         bool bold) {
    engine::GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().stretch();
    auto& t = o.addComponent<engine::Text>();
    t.setFontSize(size);
    t.setBold(bold);
    t.setColor(colour);
    t.setAlignment(engine::TextAnchor::MiddleCenter);
    return t;
}

engine::Text& keyedLabel(engine::GameObject& parent, const std::string& name, const std::string& key, int size,
                         engine::UiColor colour, bool bold, bool button) {
    engine::Text& t = plainLabel(parent, name, size, colour, bold);
    // Without a key the text is not tied to the language table, so a caption written later by code
    // is not competing with a translation.
    if (!key.empty()) localise(t, key, button);
    return t;
}

}  // namespace

engine::Text& label(engine::GameObject& parent, const std::string& name, const std::string& key, int size,
                    engine::UiColor colour, bool bold) {
    return keyedLabel(parent, name, key, size, colour, bold, false);
}

engine::Text& shadowedLabel(engine::GameObject& parent, const std::string& name, const std::string& key, int size,
                            glm::vec2 anchor, glm::vec2 at, glm::vec2 box) {
    engine::GameObject& holder = parent.createChild(name);
    holder.addComponent<engine::RectTransform>().place(anchor, {0.5f, 0.5f}, at, box);
    engine::GameObject& shade = holder.createChild("Shadow");
    // The insets are left and bottom, then right and top. Opposite signs shift the copy without
    // resizing it: 4 to the right and 6 down. It is created before the front text so that it lies
    // underneath.
    shade.addComponent<engine::RectTransform>().stretch({4.0f, -6.0f}, {-4.0f, 6.0f});
    auto& s = shade.addComponent<engine::Text>();
    s.setFontSize(size);
    s.setBold(true);
    s.setColor({0.05f, 0.10f, 0.22f, 0.45f});
    s.setAlignment(engine::TextAnchor::MiddleCenter);
    if (!key.empty()) localise(s, key);
    // Only the front text is returned. Writing to it directly leaves the shadow's words as they
    // were, so this suits keyed text.
    return label(holder, "Text", key, size);
}

engine::Text& fittedLine(engine::GameObject& parent, const std::string& name, const std::string& value, int size,
                         glm::vec2 at, glm::vec2 box, engine::TextAnchor align, engine::UiColor colour) {
    engine::GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, at, box);
    auto& t = o.addComponent<engine::Text>();
    t.setText(value);
    t.setFontSize(size);
    t.setColor(colour);
    t.setAlignment(align);
    t.setAlignToParagraphStart(true);
    t.setHorizontalOverflow(engine::HorizontalOverflow::Overflow);
    // The smallest size allowed is two thirds of the wanted one, in whole numbers, but not under
    // 12: 34 may shrink to 22, while 16 stops at 12 instead of 10.
    t.setShrinkToFit(std::max(12, size * 2 / 3));
    return t;
}

engine::GameObject& textButton(engine::GameObject& parent, const std::string& name, const std::string& key,
                               glm::vec2 anchor, glm::vec2 at, glm::vec2 size, engine::UiColor colour, int fontSize) {
    // Corners follow the height, not the width: a button 130 high gets a radius of 45.
    engine::GameObject& o = roundedBox(parent, name, anchor, at, size, colour, static_cast<int>(size.y * 0.35f));
    keyedLabel(o, "Label", key, fontSize, colours::kWhite, true, true);
    return o;
}

engine::GameObject& iconButton(engine::GameObject& parent, const std::string& name, const std::string& icon,
                               glm::vec2 anchor, glm::vec2 at, float size, engine::UiColor colour) {
    // Half the size as radius makes the square a circle. The icon is inset by a fifth on each
    // side, so a 110 button carries a 66 icon.
    engine::GameObject& o = roundedBox(parent, name, anchor, at, {size, size}, colour, static_cast<int>(size * 0.5f));
    engine::GameObject& i = o.createChild("Icon");
    i.addComponent<engine::RectTransform>().stretch(glm::vec2(size * 0.2f), glm::vec2(size * 0.2f));
    auto& image = i.addComponent<engine::Image>();
    image.setSprite(icon);
    // The icon is drawing, not a target: the press goes to the button under it.
    i.setTag("BG");
    return o;
}

namespace {

// Every image and text from `object` down fades in to its own alpha with the page.
void fadeWithPage(engine::GameObject& object, float delay) {
    // Text is looked for first, then an image, and one graphic per object is faded. An object with
    // neither, such as a bare holder, is passed over, but its children are still visited.
    engine::Graphic* graphic = object.getComponent<engine::Text>();
    const bool text = graphic != nullptr;
    if (!graphic) graphic = object.getComponent<engine::Image>();
    if (graphic) {
        // An existing mover is reused, so the element popIn starts from pops and fades through one
        // component.
        auto& fade =
            object.getComponent<MoveUIBase>() ? *object.getComponent<MoveUIBase>() : object.addComponent<MoveUIBase>();
        fade.alphaFade = true;
        fade.IsText = text;
        // The alpha has to be read before it is cleared below. A shadow at 0.45 fades back to
        // 0.45, not to 1. A second pass over the same element would record 0 and leave it
        // invisible.
        fade.alphaVal = graphic->alpha();
        fade.time = 0.45f;
        fade.delay = delay;
        graphic->setAlpha(0.0f);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) fadeWithPage(object.child(i), delay);
}

}  // namespace

MoveUIBase& popIn(engine::GameObject& element, float delay) {
    // The mover is added before the fade pass so that the pass finds it. Only this element pops;
    // its children just fade.
    auto& move = element.addComponent<MoveUIBase>();
    move.popup = true;
    move.effectType = engine::Ease::OutBack;
    fadeWithPage(element, delay);
    // Set here as well because the fade pass leaves the mover untouched when the element has no
    // graphic of its own, as with the menu's title.
    move.time = 0.45f;
    move.delay = delay;
    return move;
}

}  // namespace menuwidgets
