#include "scenes/LevelReadouts.h"

#include <string>

#include "camera/CameraSmoothFollowWithRotation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GamePlayManager.h"
#include "localisation/TextKeys.h"
#include "localisation/setLanguageText.h"
#include "scenes/HudArt.h"
#include "scenes/MenuArt.h"

namespace {

using engine::GameObject;

using hudart::kGo;
using hudart::kGold;
using hudart::kPanel;
using hudart::kTextDim;

GameObject& place(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
    GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().place(anchor, anchor, at, size);
    return o;
}

engine::Text& words(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 at, glm::vec2 size,
                    int fontSize, engine::UiColor colour = {1.0f, 1.0f, 1.0f, 1.0f}) {
    GameObject& o = place(parent, name, {0.5f, 0.5f}, at, size);
    auto& t = o.addComponent<engine::Text>();
    t.setText(text);
    t.setFontSize(fontSize);
    t.setColor(colour);
    t.setAlignment(engine::TextAnchor::MiddleCenter);
    return t;
}

// Top left, beside the pause button: the crash bonus of this run and its coin.
void bonusCounter(GameObject& ui, GamePlayManager& level, CameraSmoothFollowWithRotation& camera) {
    GameObject& panel = place(ui, "BonusPanel", {0.0f, 1.0f}, {136.0f, -34.0f}, {190.0f, 72.0f});
    auto& back = panel.addComponent<engine::Image>();
    back.setSprite(menuart::roundedBox(190, 72, 18));
    back.setColor(kPanel);
    GameObject& coin = place(panel, "CoinsImage", {0.5f, 0.5f}, {-60.0f, 0.0f}, {48.0f, 48.0f});
    auto& image = coin.addComponent<engine::Image>();
    image.setSprite(menuart::coinIcon());
    image.setColor(kGold);
    coin.transform().setLocalScale(glm::vec3(0.8f, 0.8f, 1.0f));  // where the pulse settles
    level.coinsImageAnim = &coin;
    auto& amount = words(panel, "BonusCashText", "0", {25.0f, 0.0f}, {120.0f, 56.0f}, 38, kGold);
    camera.bonusCashTxt = &amount;
}

// Over the power lever, clear of the track ahead: the lever's setting, a bar of what the
// engine gives of it so far (a heavy train takes a moment to load up) and the top speed
// the setting leads to, named as such in the player's language.
void powerReadout(GameObject& ui, GamePlayManager& level) {
    GameObject& panel = place(ui, "PowerPanel", {1.0f, 0.0f}, {-30.0f, 380.0f}, {220.0f, 100.0f});
    auto& back = panel.addComponent<engine::Image>();
    back.setSprite(menuart::roundedBox(220, 100, 18));
    back.setColor(kPanel);
    level._PowerText = &localisedWidget(words(panel, "PowerText", "", {0.0f, 28.0f}, {210.0f, 36.0f}, 26));
    level._PowerText->show(gametext::power_readout, "0");
    GameObject& track = place(panel, "DriveTrack", {0.5f, 0.5f}, {0.0f, -2.0f}, {160.0f, 14.0f});
    track.addComponent<engine::Image>().setColor({0.2f, 0.22f, 0.28f, 1.0f});
    GameObject& bar = place(track, "DriveBar", {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 14.0f});
    bar.addComponent<engine::Image>().setColor(kGo);
    level._DriveBar = &bar;
    engine::Text& topSpeed = words(panel, "TargetSpeedText", "", {0.0f, -30.0f}, {200.0f, 32.0f}, 22, kTextDim);
    topSpeed.setShrinkToFit(16);
    level._TargetSpeedText = &localisedWidget(topSpeed);
    level._TargetSpeedText->show(gametext::power_top_speed, "0");
}

// The middle of the screen: warnings rise from here and fade up and away.
void warningLine(GameObject& ui, GamePlayManager& level) {
    GameObject& holder = place(ui, "WarningHolder", {0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 60.0f});
    level._WarningText = &words(holder, "WarningText", "", {0.0f, 0.0f}, {900.0f, 60.0f}, 44);
}

// Shown once, on the first level ever started, until OK (or a panel over the game):
// on a canvas of its own, over a lesson's dimmed screen, so OK can always be pressed.
void firstRunHelp(GameObject& ui, GamePlayManager& level) {
    GameObject& canvas = ui.scene().createObject("HelpCanvas");
    auto& c = canvas.addComponent<engine::Canvas>();
    c.scaleWithScreenSize({1280.0f, 720.0f}, 0.5f);
    c.setSortOrder(6);
    // Over the speedometer, under a lesson's OK, between the switch control and the
    // power read-out: clear of all of them at every shape of screen.
    GameObject& help = place(canvas, "HelpPanel", {0.5f, 0.0f}, {0.0f, 236.0f}, {520.0f, 96.0f});
    auto& back = help.addComponent<engine::Image>();
    back.setSprite(menuart::roundedBox(520, 96, 18));
    back.setColor({0.05f, 0.08f, 0.15f, 0.9f});
    auto& helpText = words(help, "HelpText", "", {-55.0f, 0.0f}, {390.0f, 88.0f}, 20);
    helpText.setShrinkToFit(14);
    localise(helpText, gametext::first_run_help);
    GameObject& ok = place(help, "HelpOk", {0.5f, 0.5f}, {202.0f, 0.0f}, {96.0f, 72.0f});
    ok.addComponent<engine::Image>().setColor(hudart::kGoButton);
    ok.addComponent<engine::Button>().onClick().addListener([&level] { level.HelpOk(); });
    localise(words(ok, "Label", "", {0.0f, 0.0f}, {96.0f, 72.0f}, 30), gametext::button_ok, true);
    help.setActive(false);
    level.HelpObject = &help;
}

}  // namespace

void LevelReadouts::build(GameObject& drivingInterface, GamePlayManager& level,
                          CameraSmoothFollowWithRotation& camera) {
    bonusCounter(drivingInterface, level, camera);
    powerReadout(drivingInterface, level);
    warningLine(drivingInterface, level);
    firstRunHelp(drivingInterface, level);
}
