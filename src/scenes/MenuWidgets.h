#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class MoveUIBase;

// The building blocks of the front end's pages, in one chunky, rounded style: a button
// is an object named after its action carrying a tinted rounded image (the click
// pipeline knows it by that name), with a label or an icon on it. Labels take the
// key of their text in the game's language table (gametext::...) and follow the
// player's language; an empty key leaves the label empty for code to fill.
namespace menuwidgets {

namespace colours {
// Go, deep enough under white words (assets/ART.md: a button with words).
inline const engine::UiColor kPlay{0.18f, 0.62f, 0.25f, 1.0f};
inline const engine::UiColor kBlue{0.20f, 0.52f, 0.92f, 1.0f};
inline const engine::UiColor kOrange{0.98f, 0.62f, 0.16f, 1.0f};
inline const engine::UiColor kRed{0.90f, 0.30f, 0.26f, 1.0f};
inline const engine::UiColor kPanel{0.07f, 0.13f, 0.27f, 1.0f};
inline const engine::UiColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::UiColor kInk{0.10f, 0.14f, 0.24f, 1.0f};
inline const engine::UiColor kRedBody{0.88f, 0.22f, 0.20f, 1.0f};
}  // namespace colours

// A canvas filling the screen, laid out for 1280 x 720 and scaled to any window.
engine::GameObject& canvas(engine::GameObject& object, int sortOrder);
// A rounded, tinted box at `at` from `anchor` (pivot at its centre).
engine::GameObject& roundedBox(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                               glm::vec2 size, engine::UiColor colour, int radius = 28);
engine::Text& label(engine::GameObject& parent, const std::string& name, const std::string& key, int size,
                    engine::UiColor colour = colours::kWhite, bool bold = true);
// A label with a soft dark copy under it, for text over the 3D view.
engine::Text& shadowedLabel(engine::GameObject& parent, const std::string& name, const std::string& key, int size,
                            glm::vec2 anchor, glm::vec2 at, glm::vec2 box);
// One line of text code fills (a player's name, a score) in a box placed from the
// middle of its parent: set at `size`, drawn smaller when it is wider than the box,
// then cut with an ellipsis; "left" is the start of the line in its own script.
engine::Text& fittedLine(engine::GameObject& parent, const std::string& name, const std::string& value, int size,
                         glm::vec2 at, glm::vec2 box, engine::TextAnchor align, engine::UiColor colour = colours::kWhite);
engine::GameObject& textButton(engine::GameObject& parent, const std::string& name, const std::string& key,
                               glm::vec2 anchor, glm::vec2 at, glm::vec2 size, engine::UiColor colour,
                               int fontSize = 34);
// A round button with a white icon sprite on it; the icon object is named "Icon".
engine::GameObject& iconButton(engine::GameObject& parent, const std::string& name, const std::string& icon,
                               glm::vec2 anchor, glm::vec2 at, float size, engine::UiColor colour);
// Makes an element pop and fade in with its page (and fade out with it). The element
// starts invisible; `delay` staggers the elements of a page.
MoveUIBase& popIn(engine::GameObject& element, float delay);

}  // namespace menuwidgets
