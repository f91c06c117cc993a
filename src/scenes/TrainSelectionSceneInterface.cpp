/*
 * Builds the widgets of the train page in code and stores pointers to those the page handler works
 * with in its fields. Small helpers make boxes, labels and buttons, and one function per region of
 * the screen puts them together. Positions and sizes are in units of a 1280 by 720 canvas that
 * scales with the screen. A second canvas, sorted above the first, carries a black overlay whose
 * ScreenFade is returned to the caller.
 */
#include "scenes/TrainSelectionSceneInterface.h"

#include <string>

#include "ads/ButtonAnimationForAds.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/ButtonAnims.h"
#include "frontend/GUIClickEvent.h"
#include "frontend/MoveUIBase.h"
#include "localisation/TextKeys.h"
#include "localisation/setLanguageText.h"
#include "scenes/HudArt.h"
#include "scenes/MenuArt.h"
#include "selection/ScreenFade.h"
#include "selection/TrainSelectionHandler.h"

namespace {

using engine::GameObject;

// Partly see-through, so the depot still shows behind the panels.
const engine::UiColor kPanel{0.07f, 0.10f, 0.18f, 0.78f};
const engine::UiColor kBlue{0.22f, 0.55f, 0.95f, 1.0f};
const engine::UiColor kAmber{0.98f, 0.72f, 0.16f, 1.0f};
// Words on the amber are dark, as on the gold of the coins: white on it would not read.
const engine::UiColor kOnAmber{0.08f, 0.10f, 0.16f, 1.0f};
const engine::UiColor kFacebook{0.23f, 0.35f, 0.60f, 1.0f};
const engine::UiColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::UiColor kPale{0.78f, 0.84f, 0.95f, 1.0f};

// Every element of the page pops up from half its size when the page comes in.
void popsUp(GameObject& o) {
    // OutBack runs slightly past the full size before settling, which gives the pop.
    auto& anim = o.addComponent<MoveUIBase>();
    anim.popup = true;
    anim.time = 0.35f;
    anim.effectType = engine::Ease::OutBack;
}

// The anchor serves as the pivot too, so `at` is the gap between a corner of the screen and the
// same corner of the box. Anchor {1, 1} with {-30, -30} leaves 30 units free above and to the
// right, whatever the size.
GameObject& box(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size,
                engine::UiColor colour) {
    GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().place(anchor, anchor, at, size);
    o.addComponent<engine::Image>().setColor(colour);
    return o;
}

// Fills the parent, less 14 units at the left and right, so long words keep off the edges.
engine::Text& label(GameObject& parent, const std::string& name, const std::string& text, int size,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter, engine::UiColor colour = kWhite) {
    GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().stretch({14.0f, 0.0f}, {14.0f, 0.0f});
    auto& t = o.addComponent<engine::Text>();
    t.setText(text);
    t.setFontSize(size);
    t.setBold(true);
    t.setColor(colour);
    t.setAlignment(align);
    return t;
}

// A label on one part of its parent: `from` and `to` are the parent's height
// fractions, `left` and `right` its width fractions.
engine::Text& band(GameObject& parent, const std::string& name, const std::string& text, int size, float from, float to,
                   engine::TextAnchor align, engine::UiColor colour, float left = 0.0f, float right = 1.0f) {
    // Made as a full-size label first, then narrowed by replacing its anchors. Heights count from
    // the bottom, so 0.5 to 1 is the upper half.
    engine::Text& t = label(parent, name, text, size, align, colour);
    auto* rect = t.gameObject().getComponent<engine::RectTransform>();
    rect->setAnchors({left, from}, {right, to});
    return t;
}

GameObject& button(GameObject& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                   glm::vec2 at, glm::vec2 size, engine::UiColor colour, int textSize = 32) {
    GameObject& o = box(parent, name, anchor, at, size, colour);
    o.addComponent<engine::Button>();
    // An empty caption makes no label at all, which leaves room for callers that put in their own
    // text.
    if (!caption.empty()) label(o, "Label", caption, textSize);
    popsUp(o);
    return o;
}

// A rewarded-video offer, placed by its middle so that it pulses about it. It does
// not pop up with the page: one scale tween at a time.
GameObject& videoOffer(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 middle,
                       glm::vec2 size) {
    GameObject& o = parent.createChild(name);
    // The pivot is the middle here, unlike in box, so callers must pass the centre of the button
    // and not its corner.
    o.addComponent<engine::RectTransform>().place(anchor, {0.5f, 0.5f}, middle, size);
    o.addComponent<engine::Image>().setColor(hudart::kVideoButton);
    o.addComponent<engine::Button>();
    o.addComponent<ButtonAnimationForAds>();
    return o;
}

// A button whose caption is the language table's text of `key`.
GameObject& keyedButton(GameObject& parent, const std::string& name, const char* key, glm::vec2 anchor, glm::vec2 at,
                        glm::vec2 size, engine::UiColor colour, int textSize = 32) {
    // The caption is left empty on purpose: otherwise button would add a "Label" of its own and
    // the localised one would lie on top of it.
    GameObject& o = button(parent, name, "", anchor, at, size, colour);
    localise(label(o, "Label", "", textSize), key, true);
    return o;
}

// Lays out three rows, each with a localised title on the left 40% and a value on the right 60%.
// The values start empty.
void figures(GameObject& root, TrainSelectionHandler& page) {
    GameObject& panel = box(root, "TrainFigures", {0.0f, 0.0f}, {30.0f, 30.0f}, {330.0f, 170.0f}, kPanel);
    panel.setTag("BG");
    popsUp(panel);
    // The three arrays run in parallel, one entry per row. `values` holds the addresses of the
    // page's own pointers, so the loop can fill those fields in directly.
    const char* names[] = {gametext::train_type, gametext::train_gauge, gametext::train_power};
    engine::Text** values[] = {&page.Train_pType_txt, &page.Train_Guage_txt, &page.Train_pOut_txt};
    const char* objects[] = {"TrainType", "TrainGauge", "TrainPower"};
    // Name and value each keep to their half of the row: a name set from the right
    // (Arabic) must not run into the value.
    for (int row = 0; row < 3; ++row) {
        // Rows are counted from the top while anchors grow upwards: row 0 spans 2/3 to 1 and row 2
        // spans 0 to 1/3.
        const float top = 1.0f - static_cast<float>(row) / 3.0f, bottom = top - 1.0f / 3.0f;
        localise(band(panel, std::string(objects[row]) + "Title", "", 24, bottom, top, engine::TextAnchor::MiddleLeft,
                      kPale, 0.0f, 0.4f),
                 names[row]);
        *values[row] =
            &band(panel, objects[row], "", 30, bottom, top, engine::TextAnchor::MiddleRight, kWhite, 0.4f, 1.0f);
    }
}

void topBar(GameObject& root, TrainSelectionHandler& page) {
    keyedButton(root, "Back", gametext::button_back, {0.0f, 1.0f}, {30.0f, -30.0f}, {160.0f, 80.0f}, kBlue);

    GameObject& name = box(root, "TrainNamePanel", {0.5f, 1.0f}, {0.0f, -30.0f}, {520.0f, 90.0f}, kPanel);
    name.setTag("BG");
    popsUp(name);
    page.Train_name_txt = &label(name, "TrainName", "", 48);

    GameObject& coins = box(root, "CoinsPanel", {1.0f, 1.0f}, {-30.0f, -30.0f}, {250.0f, 80.0f}, kPanel);
    // The sprite is made for the panel's own 250 by 80, so a change of the panel's size belongs
    // here as well.
    coins.getComponent<engine::Image>()->setSprite(menuart::roundedBox(250, 80, 18));
    coins.setTag("BG");
    popsUp(coins);
    // The same coin as the driving interface's counter: the player's money looks alike everywhere.
    GameObject& coin = box(coins, "CoinIcon", {0.0f, 0.5f}, {18.0f, 0.0f}, {52.0f, 52.0f}, hudart::kGold);
    coin.getComponent<engine::Image>()->setSprite(menuart::coinIcon());
    coin.setTag("BG");
    page._tAvaliableCoinCount = &label(coins, "CoinCount", "0", 38, engine::TextAnchor::MiddleRight, hudart::kGold);

    // Under the coins, its right edge in line with theirs.
    GameObject& freeCash = videoOffer(root, "freeCash", {1.0f, 1.0f}, {-30.0f - 125.0f, -125.0f - 35.0f}, {250.0f, 70.0f});
    // The centre given above is worked out from the edges. Half the width of 250 puts it at -30 -
    // 125 = -155, and half the height of 70 puts it at -125 - 35 = -160. The coins panel ends at
    // -110, which leaves a gap of 15.
    localise(label(freeCash, "Label", "", 28), gametext::button_free_coins, true);
}

void arrows(GameObject& root, TrainSelectionHandler& page) {
    // The captions are plain signs and not words, so they do not go through the language table.
    page._PrevButton = &button(root, "Prev", "<", {0.0f, 0.5f}, {30.0f, 0.0f}, {100.0f, 120.0f}, kBlue, 64);
    page._NextButton = &button(root, "Next", ">", {1.0f, 0.5f}, {-30.0f, 0.0f}, {100.0f, 120.0f}, kBlue, 64);
}

void offers(GameObject& root, TrainSelectionHandler& page) {
    page._gPlayButton =
        &keyedButton(root, "Play", gametext::button_play, {1.0f, 0.0f}, {-30.0f, 30.0f}, {250.0f, 90.0f},
                     hudart::kGoButton, 44);
    // The same colour the button was just built with; the two must be changed together.
    page.playColour = hudart::kGoButton;

    // Stands above Play: that button reaches from 30 to 120, and this one starts at 132. Its
    // caption is empty because it carries two bands, the word in the upper half and the price in
    // the lower.
    GameObject& buy = button(root, "Buy", "", {1.0f, 0.0f}, {-30.0f, 132.0f}, {250.0f, 90.0f}, kAmber);
    page._gBuyButton = &buy;
    engine::Text& buyText = band(buy, "BuyText", "", 30, 0.5f, 1.0f, engine::TextAnchor::MiddleCenter, kOnAmber);
    localise(buyText, gametext::button_buy, true);
    // The page gets the word's object and, separately, the text of the price, so it can treat the
    // two lines differently.
    page._gBuyText = &buyText.gameObject();
    page._tTrainCost = &band(buy, "TrainCost", "", 30, 0.0f, 0.5f, engine::TextAnchor::MiddleCenter, kOnAmber);

    // Centred at height 80 and 100 high, it covers 30 to 130, exactly the rectangle of the share
    // button below. The page holds both, so a change to the place or size of one must be made to
    // the other.
    GameObject& video = videoOffer(root, "VideoButton", {0.5f, 0.0f}, {0.0f, 30.0f + 50.0f}, {340.0f, 100.0f});
    // The click listener added below captures the page by reference, so the page must live as long
    // as this button can be clicked.
    page.VideoButton = &video;
    page.VideoText = &label(video, "VideoText", "", 26);
    // The video button is not one of the page's named buttons: it asks for the video itself.
    video.getComponent<engine::Button>()->onClick().addListener([&page] { page.SelectToWatchVideo(); });

    page._fconnect_btn = &keyedButton(root, "ShareToUnlock", gametext::share_to_unlock, {0.5f, 0.0f}, {0.0f, 30.0f},
                                      {340.0f, 100.0f}, kFacebook, 28);
}

}  // namespace

// Needs a page that already exists, because the builders write straight into its fields.
ScreenFade& buildTrainSelectionInterface(engine::Scene& scene, TrainSelectionHandler& page) {
    GameObject& root = scene.createObject("TrainSelectionCanvas");
    root.addComponent<engine::Canvas>().scaleWithScreenSize({1280.0f, 720.0f}, 0.5f);
    topBar(root, page);
    arrows(root, page);
    figures(root, page);
    offers(root, page);
    page._TrainSelectionUI = &root.addComponent<ButtonAnims>();
    root.addComponent<GUIClickEvent>();

    // The fade has a canvas of its own so that its sort order lifts it above the whole page,
    // whatever is added there later.
    GameObject& fadeRoot = scene.createObject("FadeCanvas");
    auto& fadeCanvas = fadeRoot.addComponent<engine::Canvas>();
    fadeCanvas.scaleWithScreenSize({1280.0f, 720.0f}, 0.5f);
    fadeCanvas.setSortOrder(50);
    GameObject& overlay = fadeRoot.createChild("FadeOverlay");
    overlay.setTag("BG");
    overlay.addComponent<engine::RectTransform>().stretch();
    // Fully black from the start, so the page is covered until the overlay's colour is changed.
    overlay.addComponent<engine::Image>().setColor({0.0f, 0.0f, 0.0f, 1.0f});
    return overlay.addComponent<ScreenFade>();
}
