/*
 * Adds the daily bonus and the gifts to the main menu: two round buttons and, for each, a canvas
 * with a hidden page. The page's component sits on the canvas root and the visible part is a
 * child, so hiding the page leaves the component's own object active. The builders create the
 * widgets, store pointers to them in the component, then list the button names in a PopUpKeys on
 * the same root. Lastly both components are entered in the menu's list of pop-ups. Object names
 * tie these parts together, so a renamed button must be renamed wherever its name is listed.
 */
#include "scenes/MenuBonusPages.h"

#include "bonus/DailyBonusPage.h"
#include "bonus/GiftsPopUp.h"
#include "bonus/SocialButtonEvents.h"
#include "engine/core/Scene.h"
#include "engine/input/Key.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "frontend/MenuPageHandler.h"
#include "frontend/PopUpKeys.h"
#include "localisation/TextKeys.h"
#include "scenes/MenuArt.h"
#include "scenes/MenuWidgets.h"

namespace {

using engine::GameObject;
namespace mw = menuwidgets;
namespace col = menuwidgets::colours;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
// These two set both the width of the scrolled strip and the card positions, so the strip follows
// when they change.
constexpr float kCardWidth = 150.0f, kCardGap = 20.0f;
const engine::UiColor kCard{0.13f, 0.22f, 0.42f, 1.0f};
const engine::UiColor kSoft{0.85f, 0.90f, 1.0f, 1.0f};
const engine::UiColor kGold{1.0f, 0.86f, 0.30f, 1.0f};

// The shared ground of both pop-ups: a child filling the canvas, with a dark layer made first so
// that the board comes after it. The caller puts the board in and hides the whole when done.
GameObject& page(GameObject& canvasRoot, const std::string& name) {
    GameObject& p = canvasRoot.createChild(name);
    p.addComponent<engine::RectTransform>().stretch();
    GameObject& dim = p.createChild("Dim");
    dim.addComponent<engine::RectTransform>().stretch();
    dim.addComponent<engine::Image>().setColor({0.02f, 0.04f, 0.10f, 0.6f});
    dim.setTag("BG");
    return p;
}

void place(engine::Text& text, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
    // Expects the text's object to have a RectTransform already. The pivot is fixed at the centre,
    // so `at` is where the middle of the text goes.
    text.gameObject().getComponent<engine::RectTransform>()->place(anchor, {0.5f, 0.5f}, at, size);
}

// Builds the row of day cards and hands its parts to DailyBonusPage. `covered` lists the objects
// the page lies over, here the main menu, and is passed on to the component.
DailyBonusPage& dailyBonus(GameObject& canvasRoot, std::vector<GameObject*> covered) {
    auto& bonus = canvasRoot.addComponent<DailyBonusPage>();
    GameObject& p = page(canvasRoot, "DailyBonusPage");
    GameObject& board = mw::roundedBox(p, "DailyBonusBoard", kCentre, {0.0f, 0.0f}, {1020.0f, 560.0f}, col::kPanel, 40);
    board.setTag("BG");
    place(mw::label(board, "Title", gametext::daily_title, 54), {0.5f, 1.0f}, {0.0f, -56.0f}, {900.0f, 70.0f});

    GameObject& viewport = board.createChild("DailyLadder");
    // A window of 960 x 300 onto a longer strip; the mask below cuts off the cards outside it.
    viewport.addComponent<engine::RectTransform>().place(kCentre, kCentre, {0.0f, 20.0f}, {960.0f, 300.0f});
    viewport.addComponent<engine::RectMask>();
    // One gap before each card and one after the last: n cards take 170n + 20. Five cards (870)
    // would fit the window, six (1040) need scrolling.
    const float contentWidth = dailybonus::kDays * (kCardWidth + kCardGap) + kCardGap;
    GameObject& content = viewport.createChild("DailyDays");
    // Anchor and pivot are both on the left edge, so the strip starts with its first day in view.
    content.addComponent<engine::RectTransform>().place({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f},
                                                        {contentWidth, 300.0f});
    auto& scroll = viewport.addComponent<engine::ScrollRect>();
    scroll.setContent(&content);
    scroll.setHorizontal(true);
    scroll.setVertical(false);
    scroll.setMovement(engine::ScrollMovement::Clamped);
    bonus.ContentRect = &scroll;

    for (int i = 0; i < dailybonus::kDays; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The centre of card i, counted from the strip's left edge: 95 for the first, 265 for the
        // second. The last card ends one gap short of the strip's end.
        const float x = kCardGap + kCardWidth / 2.0f + static_cast<float>(i) * (kCardWidth + kCardGap);
        GameObject& card = mw::roundedBox(content, "DayCard" + std::to_string(i), {0.0f, 0.5f}, {x, 0.0f},
                                          {kCardWidth, 280.0f}, kCard, 26);
        card.setTag("BG");
        // The texts, amounts and claim buttons are stored under the same index i, counted from 0.
        // Day and amount are left blank here for DailyBonusPage to fill.
        bonus.DayText[k] = &mw::label(card, "Day", "", 26);
        place(*bonus.DayText[k], {0.5f, 1.0f}, {0.0f, -34.0f}, {kCardWidth - 10.0f, 44.0f});
        GameObject& coin = card.createChild("Coin");
        coin.addComponent<engine::RectTransform>().place(kCentre, kCentre, {0.0f, 34.0f}, {64.0f, 64.0f});
        auto& coinImage = coin.addComponent<engine::Image>();
        coinImage.setSprite(menuart::coinIcon());
        coinImage.setColor(kGold);
        coin.setTag("BG");
        bonus.DailyBonusPriceText[k] = &mw::label(card, "Amount", "", 34, kGold);
        place(*bonus.DailyBonusPriceText[k], kCentre, {0.0f, -22.0f}, {kCardWidth - 10.0f, 44.0f});
        // The name is made by claimButtonName(i), and the key list below calls the same function,
        // so the two agree.
        bonus.ClaimButtons[k] = &mw::textButton(card, DailyBonusPage::claimButtonName(i), gametext::daily_claim,
                                                {0.5f, 0.0f}, {0.0f, 46.0f}, {130.0f, 66.0f}, col::kPlay, 24);
    }
    bonus._StatusText = &mw::label(board, "DailyStatus", "", 30, kSoft, false);
    place(*bonus._StatusText, {0.5f, 0.0f}, {0.0f, 130.0f}, {900.0f, 44.0f});
    // Nothing is attached to the button here; it is known by its name, which the key list repeats.
    mw::textButton(board, "DailyBonusClose", gametext::button_back, {0.5f, 0.0f}, {0.0f, 62.0f}, {240.0f, 84.0f},
                   col::kBlue);
    bonus._Page = &p;
    bonus._Covered = std::move(covered);
    // Hides the page alone. The canvas root, with DailyBonusPage and PopUpKeys on it, stays
    // active.
    p.setActive(false);

    auto& keys = canvasRoot.addComponent<PopUpKeys>();
    keys.page = &bonus;
    // Lists the names of the buttons made above: the days in order, then the close button.
    for (int i = 0; i < dailybonus::kDays; ++i) keys.buttons.push_back(DailyBonusPage::claimButtonName(i));
    keys.buttons.push_back("DailyBonusClose");
    return bonus;
}

GameObject& giftEntry(GameObject& board, int index, const std::string& key, const std::string& icon,
                      engine::UiColor colour) {
    // Centres four entries of 210 with gaps of 20: indices 0 to 3 give -345, -115, 115 and 345.
    const float x = (static_cast<float>(index) - 1.5f) * 230.0f;
    GameObject& entry = board.createChild(std::string("Gift") + std::to_string(index));
    entry.addComponent<engine::RectTransform>().place(kCentre, kCentre, {x, 60.0f}, {210.0f, 200.0f});
    // The button is a child of the entry and takes its name from GiftsPopUp::kButtons. The wrapper
    // is what gets returned, so a gift can be switched as a whole while its button keeps its name.
    GameObject& button = mw::roundedBox(entry, GiftsPopUp::kButtons[static_cast<std::size_t>(index)], kCentre,
                                        {0.0f, 0.0f}, {210.0f, 200.0f}, colour, 30);
    GameObject& i = button.createChild("Icon");
    i.addComponent<engine::RectTransform>().place({0.5f, 1.0f}, kCentre, {0.0f, -56.0f}, {70.0f, 70.0f});
    i.addComponent<engine::Image>().setSprite(icon);
    i.setTag("BG");
    place(mw::label(button, "Label", key, 28), kCentre, {0.0f, -14.0f}, {200.0f, 40.0f});
    GameObject& reward = button.createChild("Reward");
    reward.addComponent<engine::RectTransform>().place({0.5f, 0.0f}, kCentre, {0.0f, 34.0f}, {200.0f, 40.0f});
    engine::Text& amount = mw::label(reward, "Amount", "", 30, kGold);
    // Set as plain text after the label is made, because the amount is a number and not a text key
    // like the label above.
    amount.setText(std::to_string(GiftsPopUp::kGiftCoins));
    return entry;
}

// Puts two components on one canvas: GiftsPopUp for the four gifts and SocialButtonEvents for the
// three buttons below them.
GiftsPopUp& gifts(GameObject& canvasRoot, GameObject& giftsButton, std::vector<GameObject*> covered) {
    auto& popUp = canvasRoot.addComponent<GiftsPopUp>();
    auto& social = canvasRoot.addComponent<SocialButtonEvents>();
    GameObject& p = page(canvasRoot, "GiftsPopUp");
    GameObject& board = mw::roundedBox(p, "GiftsBoard", kCentre, {0.0f, 0.0f}, {1000.0f, 640.0f}, col::kPanel, 40);
    board.setTag("BG");
    place(mw::label(board, "Title", gametext::gifts_title, 54), {0.5f, 1.0f}, {0.0f, -52.0f}, {900.0f, 64.0f});
    place(mw::label(board, "Hint", gametext::gifts_hint, 28, kSoft, false), {0.5f, 1.0f}, {0.0f, -102.0f},
          {900.0f, 40.0f});
    const engine::UiColor kFacebook{0.23f, 0.35f, 0.60f, 1.0f}, kYouTube{0.85f, 0.16f, 0.16f, 1.0f},
        kInstagram{0.76f, 0.21f, 0.52f, 1.0f};
    // The order matters: the index passed to giftEntry picks the button's name, so gifts[i]
    // belongs to GiftsPopUp::kButtons[i].
    popUp.gifts = {&giftEntry(board, 0, gametext::gift_facebook, menuart::playerIcon(true), kFacebook),
                   &giftEntry(board, 1, gametext::gift_youtube, menuart::starIcon(), kYouTube),
                   &giftEntry(board, 2, gametext::gift_instagram, menuart::starIcon(), kInstagram),
                   &giftEntry(board, 3, gametext::gift_download, menuart::wheelIcon(), col::kOrange)};

    place(mw::label(board, "SocialTitle", gametext::social_title, 28, kSoft, false), kCentre, {0.0f, -78.0f},
          {900.0f, 40.0f});
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Three buttons of 296 at -310, 0 and 310, made without a caption. Button and label are
        // both stored, so that SocialButtonEvents can reach either.
        GameObject& b = mw::textButton(board, SocialButtonEvents::kButtons[k], "", kCentre,
                                       {(static_cast<float>(i) - 1.0f) * 310.0f, -140.0f}, {296.0f, 64.0f},
                                       col::kBlue, 22);
        social.socialButtons[k] = &b;
        // Relies on mw::textButton naming its text child "Label".
        social.labels[k] = b.findChild("Label")->getComponent<engine::Text>();
    }
    mw::textButton(board, "GiftsClose", gametext::button_back, {0.5f, 0.0f}, {0.0f, 58.0f}, {240.0f, 76.0f},
                   col::kPlay);
    popUp._PopUp = &p;
    popUp._Covered = std::move(covered);
    // The menu's own round button, which lies on another canvas, so the pop-up could not find it
    // among its children.
    popUp.giftsBtn = &giftsButton;
    p.setActive(false);

    auto& keys = canvasRoot.addComponent<PopUpKeys>();
    keys.page = &popUp;
    for (const char* name : GiftsPopUp::kButtons) keys.buttons.push_back(name);
    // The social buttons are on this page too, so they join the same list although another
    // component holds them.
    for (const char* name : SocialButtonEvents::kButtons) keys.buttons.push_back(name);
    keys.buttons.push_back("GiftsClose");
    return popUp;
}

}  // namespace

// Expects the main page and its menu handler to exist already. The gifts button is made before the
// gifts canvas because the pop-up needs a reference to it.
void buildMenuBonusPages(engine::Scene& scene, GameObject& main, MenuPageHandler& menu) {
    // Round buttons in the bottom row after the settings, leaderboard and achievements.
    const glm::vec2 corner{0.0f, 0.0f};
    mw::popIn(mw::iconButton(main, "DailyBonus", menuart::calendarIcon(), corner, {465.0f, 95.0f}, 110.0f, col::kPlay),
              0.4f);
    // Stands 125 to the right of the daily bonus; at 110 across that leaves a gap of 15.
    GameObject& giftsButton = mw::iconButton(main, "Gifts", menuart::giftIcon(), corner, {590.0f, 95.0f}, 110.0f, col::kRed);
    mw::popIn(giftsButton, 0.45f);

    // The canvases are numbered 6 and 7, so the two pop-ups do not share a place in the order.
    GameObject& dailyCanvas = mw::canvas(scene.createObject("DailyBonusCanvas"), 6);
    DailyBonusPage& bonus = dailyBonus(dailyCanvas, {&main});
    GameObject& giftsCanvas = mw::canvas(scene.createObject("GiftsCanvas"), 7);
    GiftsPopUp& popUp = gifts(giftsCanvas, giftsButton, {&main});

    // The first field repeats the name of the round button made above, the second is the component
    // for that page, and the third is its letter key as a plain number.
    menu._PopUps.push_back({"DailyBonus", &bonus, static_cast<int>(engine::Key::D)});
    menu._PopUps.push_back({"Gifts", &popUp, static_cast<int>(engine::Key::G)});
}
