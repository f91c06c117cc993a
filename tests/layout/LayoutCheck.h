#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/UiLayoutSnapshot.h"

// Screen-layout checks of the built game: properties of the widgets a screen shows,
// read from the game's own layout dump (--layout-dump), never pixels. See README.md.
namespace layoutcheck {

// One screen as the game laid it out.
struct Layout {
    float width = 0, height = 0;
    std::vector<engine::UiElementRecord> elements;
};

// Reads a dump the game wrote; false and `error` when it is missing or malformed.
bool readLayoutDump(const std::filesystem::path& file, Layout& out, std::string& error);

// Which widgets a check looks at: those of the named top canvases (empty: every
// canvas shown). A page over the game names its own canvas, so what it covers
// on purpose is not held against it.
// A pop-up inside a canvas (a drop-down's open list) names its object's path in
// `under` instead: only that object and what lies below it are judged.
struct Scope {
    std::vector<std::string> canvases;
    std::string under;
};

// Everything wrong with the layout, one line per fault naming the widgets:
//  - a widget partly off the screen (one wholly off it is parked, not shown);
//  - two touch targets overlapping;
//  - a text drawn outside its box or its panel, or cut short with an ellipsis;
//  - a text covered by a widget drawn over it (a panel, an image, another text);
//  - a text that does not stand out from its panel (contrast under 3:1, a see-through
//    panel taken over both a black and a white 3D view).
std::vector<std::string> layoutFaults(const Layout& layout, const Scope& scope = {});

// A screen of the built game, reached by a play script from the start scene on a
// fresh data folder, at a size and in a language.
struct Screen {
    std::string name;    // for messages and file names
    std::string script;  // play script lines (README's commands); may be empty
    std::string scene;   // the scene to open on (--scene); empty: the start scene
    int width = 1280, height = 720;
    std::string language = "english";
    Scope scope;
};

struct Run {
    bool ok = false;
    std::string error;  // why no layout was read (the game's status and output)
    Layout layout;
};

// Plays the screen's script headless and reads the dump of where it ends.
Run runHeadless(const Screen& screen);
// The same in screenshot mode, drawn by the renderer (needs a display: Xvfb),
// rendering `frames` frames; the picture itself is not kept.
Run runScreenshot(const Screen& screen, int frames);

// The faults of a run, each line starting "NAME WxH LANGUAGE: ".
std::vector<std::string> faultsOf(const Screen& screen, const Layout& layout);
// Runs the screen headless and returns its faults (less the known ones of
// `knownFile`, see unexpectedFaults), or the reason it could not run.
std::vector<std::string> checkScreen(const Screen& screen, const std::filesystem::path& knownFile = {});

// Faults known and waiting for their fix, from a file of lines
//   SCREEN SIZE LANGUAGE PIECE OF THE FAULT'S TEXT
// (SIZE as WxH or *, LANGUAGE or *; "#" starts a comment line). What the check found
// minus the known faults, plus one line for every known fault that applies to the
// screen and was not found (fixed: its line must go, so the list never hides a
// fault that comes back).
std::vector<std::string> unexpectedFaults(const Screen& screen, const std::vector<std::string>& found,
                                          const std::filesystem::path& knownFile);

// Scripts that lead to the game's main screens from the start scene.
namespace scripts {
std::string menu();
std::string trainPage();
std::string trainOnSale();    // the train page showing a train the player can buy (Buy and video offer up)
std::string loginPage();      // from the settings page's account button
std::string languageBoard();  // the login page's language board open over it
std::string languageList();   // the login page's language drop-down open
std::string friendsPage();    // from the login page, not logged in
std::string levelHud();   // the first level's driving interface, first lesson and first-run help up
std::string pausePage();  // over the second level
std::string completedLevel();  // the first level driven to its end, result page counted up
std::string failedLevel();     // the second level's clock run out, result page up
std::string achievementsPage();  // signed in from the menu with a long name
std::string leaderboardPage();   // the same player, after the first level's score
}  // namespace scripts

}  // namespace layoutcheck
