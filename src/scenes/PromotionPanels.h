#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The cross-promotion's pages in the menu's look.
//
// "BaseScene": the full-screen advert of the promoted game (picture, "play free" and
// close buttons over a dim backdrop), hidden until its handler puts a picture on it.
void buildFullScreenAdvert(engine::Scene& scene);
// The main menu: the more-games side icon and the promotion video panel on the main
// page `mainPage`, and the slider of games on a canvas of its own above the menu; the
// older ad front's more-games button under the side icon and its menu ad above the menu.
void buildMenuPromotion(engine::Scene& scene, engine::GameObject& mainPage);
