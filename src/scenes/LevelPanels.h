#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/ui/UiTypes.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

// The pieces the level scene's panels are made of: a full-screen panel on its own
// canvas (hidden until the level shows it), centred texts and buttons on it. Words
// come from the language table: captions and buttons take a key.
namespace levelpanels {

inline const engine::UiColor kPanel{0.06f, 0.09f, 0.16f, 0.85f};
inline const engine::UiColor kPanelText{0.96f, 0.97f, 1.0f, 1.0f};
inline const engine::UiColor kButton{0.22f, 0.55f, 0.95f, 1.0f};

engine::GameObject& panel(engine::Scene& scene, const std::string& name, int sortOrder,
                          glm::vec2 size = {700.0f, 460.0f});
engine::Text& text(engine::GameObject& parent, const std::string& name, const std::string& value, glm::vec2 at,
                   int size, glm::vec2 box = {640.0f, 70.0f});
// A text in the player's language: the table's text of `key`.
engine::Text& caption(engine::GameObject& parent, const std::string& name, const char* key, glm::vec2 at, int size,
                      glm::vec2 box = {640.0f, 70.0f});
engine::GameObject& button(engine::GameObject& parent, const std::string& name, const char* key, glm::vec2 at,
                           glm::vec2 size = {190.0f, 80.0f}, engine::UiColor colour = kButton);

}  // namespace levelpanels
