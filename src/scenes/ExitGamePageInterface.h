#pragma once

class PluginManager;
class KorvaneAdHandler_Korvane;

namespace engine {
class Scene;
}  // namespace engine

// The exit game page in the menu's look, on a canvas of its own above the menu: the
// question, the studio's other game (its picture, or a card until that has come) and
// the three choices "ExitGameGet", "ExitGamePlayOn" and "ExitGameQuit". The menu's
// buttons hold still while it is up.
void buildExitGamePage(engine::Scene& scene);

// Lets the hub fetch the exit game page's picture through the promotion cache's
// checked downloads ("korvane_exit_game.jpg" in the data folder) into a texture.
void connectExitGamePicture(PluginManager& hub, KorvaneAdHandler_Korvane& cache);
