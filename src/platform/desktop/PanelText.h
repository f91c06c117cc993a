#pragma once

#include <glm/vec2.hpp>
#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// A white, centred line of text in a box placed from the middle of its parent: the
// desktop panels' one kind of text.
engine::Text& panelText(engine::GameObject& parent, const std::string& name, const std::string& value, int size,
                        glm::vec2 at, glm::vec2 box, bool bold = false);
