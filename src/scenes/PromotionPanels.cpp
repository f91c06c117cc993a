/*
 * Builds the promotion screens as trees of UI objects and wires them to the components that run
 * them. Each builder puts a handler on a root or panel, creates the widgets, stores pointers to
 * them in the handler and gives the buttons listeners that call back into it. After building,
 * control returns through clicks and through callbacks left in the components, such as makeItem,
 * makeDot, showSound and addCoins. These links are plain pointers and references, so a widget must
 * not be destroyed while a handler or listener can still reach it.
 */
#include "scenes/PromotionPanels.h"

#include "ads/AdsManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "localisation/TextKeys.h"
#include "promotion/FitToPicture.h"
#include "promotion/GifAdShowingHandler.h"
#include "promotion/LegacyMenuAd.h"
#include "promotion/LegacyMenuFront.h"
#include "promotion/MenuAdHandler_Korvane.h"
#include "promotion/SliderMenuAdHandler.h"
#include "promotion/SliderView_Korvane.h"
#include "scenes/MenuArt.h"
#include "scenes/MenuWidgets.h"

namespace {

using engine::GameObject;
namespace mw = menuwidgets;
namespace col = menuwidgets::colours;

// Adds a Button of its own on every call, so use it once per object; further listeners belong on
// the Button that is already there.
template <typename F>
void onClick(GameObject& button, F&& action) {
    button.addComponent<engine::Button>().onClick().addListener(std::forward<F>(action));
}

// A picture slot: white until a texture is put on it.
engine::Image& picture(GameObject& parent, const char* name) {
    GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().stretch();
    auto& image = o.addComponent<engine::Image>();
    image.setColor(col::kWhite);
    return image;
}

// The backdrop keeps its raycast target as it comes, unlike the icons and bars below, which switch
// theirs off to let clicks through to a button.
GameObject& dim(GameObject& parent) {
    GameObject& d = parent.createChild("Dim");
    d.addComponent<engine::RectTransform>().stretch();
    d.addComponent<engine::Image>().setColor({0.02f, 0.04f, 0.10f, 0.82f});
    d.setTag("BG");
    return d;
}

// A round close button with a cross drawn from two bars.
GameObject& closeButton(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 at) {
    // The corner radius of 42 is half the side of 84, which turns the rounded box into a circle.
    GameObject& b = mw::roundedBox(parent, name, anchor, at, {84.0f, 84.0f}, col::kRed, 42);
    // Both bars share the button's centre and differ only in their turn, so 45 and -45 degrees
    // make the cross.
    for (float angle : {45.0f, -45.0f}) {
        GameObject& bar = b.createChild("Bar");
        auto& rect = bar.addComponent<engine::RectTransform>();
        rect.place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {48.0f, 10.0f});
        bar.transform().setRotation(engine::quatFromEulerDegrees({0.0f, 0.0f, angle}));
        auto& image = bar.addComponent<engine::Image>();
        image.setColor(col::kWhite);
        // Without this the bars could take the click in place of the round box, which is the
        // object that callers make pressable.
        image.setRaycastTarget(false);
    }
    return b;
}

}  // namespace

void buildFullScreenAdvert(engine::Scene& scene) {
    GameObject& root = mw::canvas(scene.createObject("MenuAdCanvas"), 10);
    // The handler sits on the canvas root and not on the panel, so switching the panel off does
    // not switch the handler off with it.
    auto& handler = root.addComponent<MenuAdHandler_Korvane>();
    GameObject& panel = root.createChild("MenuAd");
    panel.addComponent<engine::RectTransform>().stretch();
    dim(panel);
    // The picture keeps its proportions in the space above the buttons, at any window shape.
    GameObject& area = panel.createChild("PictureArea");
    // The margin of 150 at the bottom, against 40 on the other sides, keeps the picture off the
    // strip where the install button stands.
    area.addComponent<engine::RectTransform>().stretch({40.0f, 150.0f}, {40.0f, 40.0f});
    GameObject& frame = area.createChild("MenuAdPicture");
    // 640 by 360 is only the starting size; the FitToPicture added below is handed to the handler
    // for fitting the frame to the picture.
    frame.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 360.0f});
    auto& image = frame.addComponent<engine::Image>();
    image.setColor(col::kWhite);
    handler.menuAdFit = &frame.addComponent<FitToPicture>();
    // The picture and the install button run the same action, so a change to what a click does
    // belongs in OnAdClick.
    onClick(frame, [&handler] { handler.OnAdClick(); });
    GameObject& install = mw::textButton(panel, "MenuAdInstall", gametext::promo_play_free, {0.5f, 0.0f},
                                         {0.0f, 80.0f}, {380.0f, 100.0f}, col::kPlay, 44);
    onClick(install, [&handler] { handler.OnAdClick(); });
    GameObject& close = closeButton(panel, "MenuAdClose", {1.0f, 1.0f}, {-70.0f, -70.0f});
    onClick(close, [&handler] { handler.Close(); });
    // Two members differ only in the case of their first letter: MenuAd is the whole panel, menuAd
    // the image inside it.
    handler.MenuAd = &panel;
    handler.menuAd = &image;
}

namespace {

// The panel carries its own handler, which gets the panel, the board image and the player. The
// board and the game's name both lead to onClick, while the speaker in the board's corner has a
// separate button for the sound.
void videoPanel(GameObject& mainPage) {
    GameObject& panel =
        mw::roundedBox(mainPage, "PromoVideo", {0.0f, 0.5f}, {200.0f, 10.0f}, {330.0f, 250.0f}, col::kPanel, 30);
    panel.setTag("BG");
    auto& handler = panel.addComponent<GifAdShowingHandler>();
    handler.panel = &panel;
    GameObject& board = panel.createChild("PromoVideoBoard");
    board.addComponent<engine::RectTransform>().place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -14.0f}, {302.0f, 170.0f});
    auto& boardImage = board.addComponent<engine::Image>();
    boardImage.setColor(col::kWhite);
    auto& player = board.addComponent<engine::VideoPlayer>();
    // The video's output size equals the board's rectangle of 302 by 170; change the two together,
    // or the picture is scaled to fit the board.
    player.outputWidth = 302;
    player.outputHeight = 170;
    player.sound = &board.addComponent<engine::AudioSource>();
    handler.board = &boardImage;
    handler.videoPlayer = &player;
    onClick(board, [&handler] { handler.onClick(); });
    // The sound switch in the board's corner: a speaker that shows whether it is on.
    GameObject& speaker = mw::roundedBox(board, "PromoVideoSound", {1.0f, 1.0f}, {-30.0f, -30.0f}, {52.0f, 52.0f},
                                         col::kPanel, 26);
    GameObject& icon = speaker.createChild("Icon");
    icon.addComponent<engine::RectTransform>().stretch({8.0f, 8.0f}, {8.0f, 8.0f});
    auto& iconImage = icon.addComponent<engine::Image>();
    // The icon covers most of the speaker box, so it must let the press through to the box that
    // holds the button.
    iconImage.setRaycastTarget(false);
    // The handler knows only whether the sound is on and leaves the drawing to this callback. The
    // icon has no sprite until the first call.
    handler.showSound = [&iconImage](bool on) { iconImage.setSprite(menuart::soundIcon(on)); };
    onClick(speaker, [&handler] { handler.ToggleSound(); });
    GameObject& name = panel.createChild("PromoVideoName");
    name.addComponent<engine::RectTransform>().place({0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 34.0f}, {300.0f, 48.0f});
    handler.GameName = &mw::label(name, "Label", "", 28);
    // The name is filled in later and its length is not known here, so the text may shrink from 28
    // to fit its 300 units of width.
    handler.GameName->setShrinkToFit(16);
    onClick(name, [&handler] { handler.onClick(); });
}

// Makes one page of the slider and returns its view, which belongs to the page object and dies
// with it. The page number counts from zero, for it sets both the position and the object names.
SliderView_Item_korvane* sliderPage(GameObject& content, int page, float width) {
    GameObject& item = content.createChild("MoreGamesPage" + std::to_string(page));
    // Pages stand side by side, measured from the content's left edge to each page's centre: with
    // a width of 680, page 0 is at 340 and page 1 at 1020. Each is 40 narrower than its slot,
    // which leaves a 40-unit gap between neighbours.
    item.addComponent<engine::RectTransform>().place({0.0f, 0.5f}, {0.5f, 0.5f}, {width * (page + 0.5f), 0.0f},
                                                     {width - 40.0f, 400.0f});
    auto& view = item.addComponent<SliderView_Item_korvane>();
    GameObject& frame = item.createChild("Picture");
    frame.addComponent<engine::RectTransform>().place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {540.0f, 304.0f});
    // The frame has no image of its own; this child fills it and is what the view gets to put the
    // game's picture on.
    view.picture = &picture(frame, "Image");
    frame.setTag("BG");
    onClick(frame, [&view] { view.DownloadNow(); });
    GameObject& get = mw::textButton(item, "MoreGamesDownload" + std::to_string(page), gametext::promo_play_free,
                                     {0.5f, 0.0f}, {0.0f, 40.0f}, {300.0f, 76.0f}, col::kPlay, 36);
    onClick(get, [&view] { view.DownloadNow(); });
    return &view;
}

// One handler joins two places: the side icon is a child of the main page, the slider panel lives
// on a separate canvas. The icon therefore goes when the main page is hidden, while the handler
// and the slider do not depend on that page being active.
void moreGamesSlider(engine::Scene& scene, GameObject& mainPage) {
    GameObject& root = mw::canvas(scene.createObject("MoreGamesCanvas"), 6);
    auto& handler = root.addComponent<SliderMenuAdHandler>();

    // The side icon on the main page's right edge.
    GameObject& side = mainPage.createChild("MoreGamesSide");
    side.addComponent<engine::RectTransform>().place({1.0f, 0.5f}, {1.0f, 0.5f}, {-24.0f, 10.0f}, {150.0f, 190.0f});
    GameObject& icon = mw::roundedBox(side, "MoreGamesIcon", {0.5f, 1.0f}, {0.0f, -66.0f}, {132.0f, 132.0f},
                                      col::kOrange, 30);
    GameObject& iconPicture = icon.createChild("Picture");
    iconPicture.addComponent<engine::RectTransform>().stretch({10.0f, 10.0f}, {10.0f, 10.0f});
    auto& iconImage = iconPicture.addComponent<engine::Image>();
    iconImage.setRaycastTarget(false);
    onClick(icon, [&handler] { handler.OnIconClick(); });
    GameObject& caption = side.createChild("MoreGamesCaption");
    caption.addComponent<engine::RectTransform>().place({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {150.0f, 44.0f});
    mw::label(caption, "Label", gametext::button_more_games, 24).setShrinkToFit(14);
    // The handler gets both the icon and the object around it, since the caption is the icon's
    // sibling: hiding the icon alone would leave the caption standing.
    handler.SliderMenuAdIcon = &icon;
    handler.iconParent = &side;
    handler.iconImage = &iconImage;

    // The slider panel.
    GameObject& panel = root.createChild("MoreGamesSlider");
    panel.addComponent<engine::RectTransform>().stretch();
    dim(panel);
    GameObject& box = mw::roundedBox(panel, "MoreGamesBox", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 600.0f}, col::kPanel, 40);
    box.setTag("BG");
    // The box has a fixed size of 900 by 600, so FitWithin is there for canvases that are too
    // small for it.
    box.addComponent<FitWithin>().margin = 16.0f;
    GameObject& title = box.createChild("MoreGamesTitle");
    title.addComponent<engine::RectTransform>().place({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -50.0f}, {700.0f, 70.0f});
    mw::label(title, "Label", gametext::button_more_games, 50);
    GameObject& view = box.createChild("MoreGamesView");
    view.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -20.0f}, {680.0f, 420.0f});
    // The pages lie in one long row, and the mask cuts off what is outside the view, which is just
    // one page wide.
    view.addComponent<engine::RectMask>();
    // The view takes the drags; an invisible surface under the pages catches them.
    auto& catcher = view.addComponent<engine::Image>();
    catcher.setColor({1.0f, 1.0f, 1.0f, 0.0f});
    auto& slider = view.addComponent<SliderView_Korvane>();
    // Must equal the view's width above: makeItem places the pages by this value, and a different
    // one would leave them off centre in the mask.
    slider.itemWidth = 680.0f;
    GameObject& content = view.createChild("MoreGamesContent");
    // Anchor and pivot are both at the left edge, so position zero shows page 0 and the page
    // positions can be counted from the left.
    content.addComponent<engine::RectTransform>().place({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {680.0f, 420.0f});
    slider.Content = &content;
    // The width is read when a page is made, not when the callback is set. The callback is stored
    // in the very slider it refers to, so the reference stays good as long as the callback exists.
    slider.makeItem = [&slider](GameObject& into, int page, const std::string&) {
        return sliderPage(into, page, slider.itemWidth);
    };
    GameObject& dots = box.createChild("MoreGamesDots");
    dots.addComponent<engine::RectTransform>().place({0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 34.0f}, {600.0f, 24.0f});
    slider.DotsRow = &dots;
    slider.makeDot = [](GameObject& row, int page, int pages) {
        // Dots are 34 apart and centred as a group: three pages give -34, 0 and 34, four give -51,
        // -17, 17 and 51.
        GameObject& dot = mw::roundedBox(row, "Dot" + std::to_string(page), {0.5f, 0.5f},
                                         {(page - (pages - 1) * 0.5f) * 34.0f, 0.0f}, {20.0f, 20.0f}, col::kWhite, 10);
        dot.setTag("BG");
        // Relies on roundedBox putting an Image on the object it returns, as the pointer is used
        // unchecked. The slider gets this image back as its handle on the dot.
        auto* image = dot.getComponent<engine::Image>();
        image->setRaycastTarget(false);
        return image;
    };
    GameObject& left = mw::textButton(box, "MoreGamesLeft", "", {0.0f, 0.5f}, {70.0f, -20.0f}, {96.0f, 96.0f},
                                      col::kBlue, 50);
    // The arrow is written straight into the label instead of going through a text key. It needs
    // textButton to name its text child "Label", for the result is not checked.
    left.findChild("Label")->getComponent<engine::Text>()->setText("<");
    onClick(left, [&slider] { slider.Arrow("Left"); });
    GameObject& right = mw::textButton(box, "MoreGamesRight", "", {1.0f, 0.5f}, {-70.0f, -20.0f}, {96.0f, 96.0f},
                                       col::kBlue, 50);
    right.findChild("Label")->getComponent<engine::Text>()->setText(">");
    onClick(right, [&slider] { slider.Arrow("Right"); });
    GameObject& close = closeButton(box, "MoreGamesClose", {1.0f, 1.0f}, {-56.0f, -56.0f});
    // Closing goes through the handler that opens the panel, while the arrows talk to the slider
    // directly.
    onClick(close, [&handler] { handler.OnSliderAdClose(); });
    handler.SliderMenuAd = &panel;
    handler.slider = &slider;
}

// The older ad front's menu ad (a full-size picture over the menu, a tap opens its
// link) and its more-games button under the side icon: the picture of the next game to
// pay for and its coins.
void legacyMenuFront(engine::Scene& scene, GameObject& mainPage) {
    // Null is allowed for here: the portrait flag and the coin callback look before they follow
    // the pointer, and the components below receive it as it is.
    AdsManager* front = AdsManager::Instance(scene.runtime());
    // Order 7 puts this advert over the slider's canvas, which has order 6.
    GameObject& root = mw::canvas(scene.createObject("LegacyMenuAdCanvas"), 7);
    auto& glue = root.addComponent<LegacyMenuFront>();
    GameObject& panel = root.createChild("LegacyMenuAd");
    panel.addComponent<engine::RectTransform>().stretch();
    dim(panel);
    GameObject& area = panel.createChild("LegacyMenuAdArea");
    area.addComponent<engine::RectTransform>().stretch({60.0f, 60.0f}, {60.0f, 60.0f});
    GameObject& frame = area.createChild("LegacyMenuAdPicture");
    frame.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 360.0f});
    auto& image = frame.addComponent<engine::Image>();
    image.setColor(col::kWhite);
    // The fitter goes to the glue component here, not to the panel's handler as in the full-screen
    // advert.
    glue.menuAdFit = &frame.addComponent<FitToPicture>();
    auto& handler = panel.addComponent<MenuAdHandler>();
    handler.panel = &panel;
    handler.menuAdBg = &image;
    onClick(frame, [&handler] { handler.ClickOnAd(); });
    GameObject& close = closeButton(panel, "LegacyMenuAdClose", {1.0f, 1.0f}, {-70.0f, -70.0f});
    onClick(close, [&handler] { handler.Close(); });
    // The advert logic sits on the root and reaches the panel through its handler, so it does not
    // go inactive together with the panel.
    auto& ad = root.addComponent<LegacyMenuAd>();
    ad.xml = front;
    ad.handler = &handler;
    // Copied once while building; with no front the component keeps its own default.
    if (front) ad.isPortraitGame = front->ids.isPortraitGame;
    ad.nextSceneName.clear();  // the hub's start-up has already brought the player to the menu

    GameObject& button =
        mw::roundedBox(mainPage, "LegacyMoreGames", {1.0f, 0.5f}, {-24.0f, -150.0f}, {150.0f, 120.0f}, col::kOrange, 20);
    button.setActive(false);  // until a game's picture arrives
    GameObject& art = button.createChild("Picture");
    // The bottom margin of 36 is the label's strip: its offset of 2 plus its height of 34.
    art.addComponent<engine::RectTransform>().stretch({6.0f, 36.0f}, {6.0f, 6.0f});
    auto& artImage = art.addComponent<engine::Image>();
    artImage.setColor(col::kWhite);
    artImage.setRaycastTarget(false);
    GameObject& label = button.createChild("LegacyMoreGamesLabel");
    label.addComponent<engine::RectTransform>().place({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 2.0f}, {146.0f, 34.0f});
    engine::Text& labelText = mw::label(label, "Label", "", 18);
    labelText.setShrinkToFit(10);
    auto& more = root.addComponent<MoreGamesPopupHandler>();
    more.xml = front;
    more.MoreGameButton = &button;
    more.buttonImage = &artImage;
    // The component gets the label twice over: the object here, and below a callback that writes
    // its text.
    more.label = &label;
    more.setLabel = [&labelText](const std::string& text) { labelText.setText(text); };
    // The pointer is captured by value because the local variable is gone when the callback runs.
    // Without a front the coins are dropped silently.
    more.addCoins = [front](int coins) {
        if (front) front->AddCoins(coins, false);
    };
    onClick(button, [&more] { more.OpenGame(); });

    // The glue component ties the older front's parts together: the front, the menu ad, its panel
    // and the more-games button.
    glue.xml = front;
    glue.menuAd = &ad;
    glue.menuAdPanel = &handler;
    glue.moreGames = &more;
}

}  // namespace

// The three parts share only the main page and hand nothing to one another.
void buildMenuPromotion(engine::Scene& scene, GameObject& mainPage) {
    videoPanel(mainPage);
    moreGamesSlider(scene, mainPage);
    legacyMenuFront(scene, mainPage);
}
