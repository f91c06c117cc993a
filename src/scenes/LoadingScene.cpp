/*
 * Builds the loading page: a painted landscape with a small locomotive, a progress bar and a stack
 * of hidden fact cards. The scenery is plain decoration made of rounded boxes and gradients, while
 * the bar's image and the cards are handed to the LoadingPage component, which works with them
 * from then on. The cards' order in its list matters, because the Arabic card is known by its
 * position.
 */
#include "scenes/LoadingScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/LoadingPage.h"
#include "frontend/RotateObject.h"
#include "localisation/Languages.h"
#include "localisation/TextKeys.h"
#include "localisation/setLanguageText.h"
#include "scenes/MenuArt.h"
#include "scenes/MenuWidgets.h"

namespace {

using engine::GameObject;
namespace mw = menuwidgets;
namespace col = menuwidgets::colours;

// Shared by the card and its heading, whose width is this one less 80, a margin of 40 on each side
// to match the text below it.
const glm::vec2 kCard{920.0f, 210.0f};

// One fact card, hidden until the page picks it.
// The Arabic card's text is written by the page; the others show their key's fact.
GameObject& factCard(GameObject& root, int index, const std::string& key, bool rightToLeft) {
    GameObject& card = mw::roundedBox(root, "Fact" + std::to_string(index), {0.5f, 0.5f}, {0.0f, 70.0f}, kCard,
                                      {1.0f, 1.0f, 1.0f, 0.92f}, 36);
    card.setTag("BG");
    // Leaves out the heading for the Arabic card, which gives its text the full height.
    if (!rightToLeft) {
        engine::Text& heading = mw::label(card, "Heading", gametext::did_you_know, 26, col::kOrange);
        heading.gameObject().getComponent<engine::RectTransform>()->place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -18.0f},
                                                                          {kCard.x - 80.0f, 36.0f});
    }
    // The Arabic card has one text field, the one the page writes its fact into.
    engine::Text& body = mw::label(card, "Text", key, rightToLeft ? 24 : 28, col::kInk, false);
    // The upper inset leaves room for the heading: it starts 18 down and is 36 high, so it ends at
    // 54 and the text begins at 58. Without a heading 20 is enough.
    body.gameObject().getComponent<engine::RectTransform>()->stretch({40.0f, 20.0f},
                                                                     {40.0f, rightToLeft ? 20.0f : 58.0f});
    // Arabic needs a font with its letters and the language set for shaping; lines then begin at
    // the paragraph's own start, and a long fact shrinks from 24 down to 16 at the least.
    if (rightToLeft) {
        body.setFont(fontForLanguage(languages::kArabic));
        body.setLanguage("ar");
        body.setAlignToParagraphStart(true);
        body.setShrinkToFit(16);
    }
    card.setActive(false);
    return card;
}

// A little locomotive on the horizon, its wheels turning while the page waits.
void trainArt(GameObject& root) {
    // The box's lower edge lies 134 above the bottom of the screen, within the band of the rails,
    // so the train stands on them.
    GameObject& train = root.createChild("TrainArt");
    train.addComponent<engine::RectTransform>().place({0.5f, 0.0f}, {0.5f, 0.0f}, {-330.0f, 134.0f}, {330.0f, 150.0f});
    const glm::vec2 bottomLeft{0.0f, 0.0f};
    // Adds one painted piece, placed from the lower left corner of the train's box, and returns it
    // so that the wheels can be given spokes.
    auto part = [&](const char* name, glm::vec2 at, glm::vec2 size, engine::UiColor colour, int radius) {
        GameObject& o = mw::roundedBox(train, name, bottomLeft, at, size, colour, radius);
        o.setTag("BG");
        return &o;
    };
    part("Chimney", {92.0f, 118.0f}, {30.0f, 44.0f}, col::kInk, 6);
    part("Boiler", {120.0f, 70.0f}, {200.0f, 70.0f}, col::kRedBody, 30);
    part("Cab", {238.0f, 86.0f}, {92.0f, 104.0f}, {0.70f, 0.16f, 0.16f, 1.0f}, 12);
    part("Roof", {238.0f, 142.0f}, {112.0f, 16.0f}, col::kInk, 6);
    part("Window", {248.0f, 104.0f}, {44.0f, 36.0f}, {0.85f, 0.93f, 1.0f, 1.0f}, 8);
    part("Frame", {170.0f, 34.0f}, {310.0f, 14.0f}, col::kInk, 6);
    // Each wheel is 52 across and placed at a height of 26, half its size, so it touches the lower
    // edge of the box. A radius of 26 makes the rounded box a full circle.
    for (float x : {70.0f, 150.0f, 240.0f}) {
        GameObject& wheel = *part("Wheel", {x, 26.0f}, {52.0f, 52.0f}, col::kInk, 26);
        GameObject& spokes = wheel.createChild("Spokes");
        // Inset by 4 on each side, so a dark rim of the wheel stays visible. The spokes turn as an
        // object of their own, since a plain disc would show no motion.
        spokes.addComponent<engine::RectTransform>().stretch(glm::vec2(4.0f), glm::vec2(4.0f));
        spokes.addComponent<engine::Image>().setSprite(menuart::wheelIcon());
        spokes.setTag("BG");
        spokes.addComponent<RotateObject>().speed = -3.0f;
    }
}

}  // namespace

void registerLoadingScene(engine::SceneRegistry& registry) {
    registry.add("LoadingScene", [](engine::SceneBuild& build) {
        engine::Scene& scene = build.scene();
        GameObject& root = mw::canvas(scene.createObject("LoadingCanvas"), 0);
        GameObject& back = root.createChild("Backdrop");
        back.addComponent<engine::RectTransform>().stretch();
        back.addComponent<engine::Image>().setSprite(menuart::gradient({0.27f, 0.55f, 0.90f}, {0.62f, 0.84f, 0.98f}));
        back.setTag("BG");

        GameObject& land = root.createChild("Hills");
        // Starts 60 below the screen, which hides the lower rounded corners, and is 190 high, so
        // the land ends at 130.
        land.addComponent<engine::RectTransform>().place({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, -60.0f}, {2600.0f, 190.0f});
        land.addComponent<engine::Image>().setSprite(menuart::roundedBox(512, 96, 48));
        land.getComponent<engine::Image>()->setColor({0.40f, 0.70f, 0.30f, 1.0f});
        land.setTag("BG");

        GameObject& rails = root.createChild("Rails");
        // Placed by its centre at 133 and 8 high, the band runs from 129 to 137 and covers the top
        // edge of the land at 130. The great width carries it past both sides of a wide screen.
        rails.addComponent<engine::RectTransform>().place({0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 133.0f}, {4000.0f, 8.0f});
        rails.addComponent<engine::Image>().setColor({0.36f, 0.30f, 0.26f, 1.0f});
        rails.setTag("BG");

        mw::shadowedLabel(root, "Title", gametext::loading_title, 78, {0.5f, 1.0f}, {0.0f, -110.0f}, {800.0f, 110.0f});
        trainArt(root);

        // The radius of 23 is half the height of 46, which gives fully round ends; the fill does
        // the same with 15 and 30. At 804 by 30 inside 820 by 46, the fill leaves a border of 8
        // all round.
        GameObject& track = mw::roundedBox(root, "ProgressTrack", {0.5f, 0.0f}, {0.0f, 70.0f}, {820.0f, 46.0f},
                                           {0.07f, 0.13f, 0.27f, 0.55f}, 23);
        track.setTag("BG");
        GameObject& fill =
            mw::roundedBox(track, "ProgressFill", {0.5f, 0.5f}, {0.0f, 0.0f}, {804.0f, 30.0f}, col::kOrange, 15);
        fill.setTag("BG");
        auto& bar = *fill.getComponent<engine::Image>();
        // The bar grows by showing a larger share of its image, so its rectangle keeps its size
        // and the rounding is not squeezed at low progress.
        bar.setFillMethod(engine::ImageFillMethod::Horizontal);
        bar.setFillOrigin(0);

        auto& page = scene.createObject("LoadingPage").addComponent<LoadingPage>();
        // Points at the image made above, so the page and the bar have to live in the same scene.
        page._ProgressBarSlider = &bar;
        // Entry 10 is the Arabic card; the English facts fill the places around it.
        int english = 0;
        // One card more than there are facts, to make room for the Arabic one. With its place at
        // 10, cards 0 to 9 show facts 0 to 9 and card 11 shows fact 10. That place must lie within
        // the loop's range, or the last card would read past the end of the facts.
        for (int i = 0; i < static_cast<int>(LoadingPage::Facts.size()) + 1; ++i) {
            const bool arabic = i == LoadingPage::kArabicHolder;
            // Cards are added in index order, so a card's place in the list equals its number and
            // the page can find the Arabic one at kArabicHolder.
            page.allFacts.push_back(&factCard(
                root, i, arabic ? std::string() : std::string(LoadingPage::Facts[static_cast<std::size_t>(english)]),
                arabic));
            if (!arabic) ++english;
        }
    });
}
