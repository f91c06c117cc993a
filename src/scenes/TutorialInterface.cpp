#include "scenes/TutorialInterface.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Picture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureRegistry.h"
#include "level/InstructionHandler.h"
#include "localisation/TextKeys.h"
#include "localisation/setLanguageText.h"
#include "scenes/HudArt.h"

namespace {

using engine::GameObject;

const engine::UiColor kPanel{0.05f, 0.08f, 0.15f, 0.88f};
// Dims the stopped game a little; a tap anywhere on it carries on.
const engine::UiColor kOverlay{0.0f, 0.0f, 0.0f, 0.18f};
constexpr int kHandSize = 64;

// The hand pictures: a ring with a pointer for "look here", a filled disc for "press".
engine::Picture handPicture(bool pressing) {
    engine::Picture p(kHandSize, kHandSize, engine::Rgba8(0, 0, 0, 0));
    const float c = kHandSize * 0.5f;
    for (int y = 0; y < kHandSize; ++y)
        for (int x = 0; x < kHandSize; ++x) {
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            if (d > c - 1.0f) continue;
            const bool ring = d > c - 9.0f;
            const bool rim = d > c - 3.0f || (d > c - 12.0f && d < c - 9.0f);
            if (rim)
                p.set(x, y, engine::Rgba8(30, 30, 40, 255));
            else if (ring || pressing || d < 8.0f)
                p.set(x, y, engine::Rgba8(255, 214, 64, 255));
        }
    return p;
}

void registerHandPictures(const InstructionHandler& handler) {
    for (int pose = 0; pose < 2; ++pose) {
        engine::Picture p = handPicture(pose == 1);
        const std::uint8_t* bytes = p.data();
        engine::TextureRegistry::shared().setPixels(handler._handTexture[static_cast<std::size_t>(pose)], p.width(),
                                                    p.height(), engine::UiPixelFormat::Rgba8,
                                                    std::vector<std::uint8_t>(bytes, bytes + p.byteSize()));
    }
}

GameObject& image(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size,
                  engine::UiColor colour, float z) {
    GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().place(anchor, {0.5f, 0.5f}, at, size);
    o.addComponent<engine::Image>().setColor(colour);
    // Where images overlap the click pipeline takes the one nearest the player.
    o.transform().setLocalPosition({o.transform().localPosition().x, o.transform().localPosition().y, z});
    return o;
}

engine::Text& text(GameObject& parent, const std::string& name, const std::string& value, int size) {
    GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().stretch({24.0f, 12.0f}, {24.0f, 12.0f});
    auto& t = o.addComponent<engine::Text>();
    t.setText(value);
    t.setFontSize(size);
    t.setAlignment(engine::TextAnchor::MiddleCenter);
    t.setColor({1.0f, 1.0f, 1.0f, 1.0f});
    t.setRaycastTarget(false);
    return t;
}

}  // namespace

GameObject& TutorialInterface::build(engine::Scene& scene) {
    GameObject& root = scene.createObject("TutorialCanvas");
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.scaleWithScreenSize({1280.0f, 720.0f}, 0.5f);
    canvas.setSortOrder(5);  // over the driving interface, under the pause and result panels

    GameObject& halt = image(root, "Halt", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, kOverlay, 1.0f);
    halt.getComponent<engine::RectTransform>()->stretch();

    // Hung from the top, under the journey panel and its row of earned stars, so a wide
    // screen's shorter canvas cannot push it up over them; its OK sits at its right end,
    // clear of the power read-out and the first-run help below.
    const float panelY = -240.0f, panelWidth = 700.0f, okWidth = 140.0f;
    GameObject& panel = image(root, "InsBG", {0.5f, 1.0f}, {0.0f, panelY}, {panelWidth, 160.0f}, kPanel, 1.5f);
    panel.setTag("BG");
    panel.getComponent<engine::Image>()->setRaycastTarget(false);
    // A lesson's words in a long translation are drawn smaller rather than past the panel.
    engine::Text& words = text(panel, "InstructionText", "", 30);
    words.setShrinkToFit(16);
    words.gameObject().getComponent<engine::RectTransform>()->stretch({24.0f, 10.0f}, {okWidth + 40.0f, 10.0f});

    GameObject& ok = image(root, "InsOkButton", {0.5f, 1.0f}, {(panelWidth - okWidth) * 0.5f - 16.0f, panelY},
                           {okWidth, 70.0f}, hudart::kGoButton, 2.0f);
    ok.addComponent<engine::Button>();
    localise(text(ok, "Label", "", 32), gametext::button_ok, true);

    // The hand points from bottom-left canvas coordinates, at the controls of the
    // driving interface.
    GameObject& hand = image(root, "InstructionHand", {0.0f, 0.0f}, {640.0f, 360.0f},
                             {static_cast<float>(kHandSize), static_cast<float>(kHandSize)},
                             engine::UiColor{1.0f, 1.0f, 1.0f, 1.0f}, 3.0f);
    hand.setTag("BG");  // shows the way, never takes (or lights up for) the tap meant for the control under it
    hand.getComponent<engine::Image>()->setRaycastTarget(false);
    auto& handler = hand.addComponent<InstructionHandler>();
    // Points of the 1280 x 720 plan of the driving interface (assets/ART.md), at the
    // middle of each control; the hand keeps to the control's corner on other screens.
    handler.AcclerationPos = {1202.0f, 70.0f, 0.0f};
    handler.BreakPos = {1053.0f, 120.0f, 0.0f};
    handler.ReversePos = handler.BreakPos;
    handler.HornPos = {92.0f, 92.0f, 0.0f};
    handler.CameraPos = {1208.0f, 648.0f, 0.0f};
    handler.SpeedIndicatorPos = {640.0f, 109.0f, 0.0f};
    handler.SpeedLimitPos = {778.0f, 178.0f, 0.0f};
    handler.TimePos = {755.0f, 664.0f, 0.0f};
    handler.XPPointsPos = {640.0f, 592.0f, 0.0f};
    handler.ChangeDirectionPos = {153.0f, 244.0f, 0.0f};
    handler.NoInstructionPos = {640.0f, 360.0f, 0.0f};
    handler._insText = panel.findChild("InstructionText")->getComponent<engine::Text>();
    handler._insTexture = panel.getComponent<engine::Image>();
    handler._insOkButton = ok.getComponent<engine::Image>();
    handler._transpTexture = halt.getComponent<engine::Image>();
    registerHandPictures(handler);
    return root;
}
