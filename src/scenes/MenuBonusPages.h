#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class MenuPageHandler;

// The daily bonus page and the gifts pop-up of the main menu, each on a canvas of its
// own above the menu's pages, with the main page's buttons that open them ("DailyBonus",
// D; "Gifts", G). `main` is the main page's canvas root; the pop-ups cover it while
// they are open.
void buildMenuBonusPages(engine::Scene& scene, engine::GameObject& main, MenuPageHandler& menu);
