#include "scenes/ResultPageInterface.h"

#include <string>

#include "ads/ButtonAnimationForAds.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/LevelCompletePage.h"
#include "localisation/TextKeys.h"
#include "scenes/HudArt.h"
#include "scenes/LevelPanels.h"
#include "scenes/MenuArt.h"

namespace {

using engine::GameObject;
using namespace levelpanels;

const engine::UiColor kStarLit{1.0f, 0.80f, 0.15f, 1.0f};
const engine::UiColor kStarSlot{0.25f, 0.28f, 0.36f, 1.0f};
const engine::UiColor kCoin{1.0f, 0.80f, 0.20f, 1.0f};
const engine::UiColor kLabel{0.70f, 0.76f, 0.86f, 1.0f};
// The button columns' distance: two 220-wide buttons swollen by a tenth stay apart.
constexpr float kColumn = 260.0f;

GameObject& icon(GameObject& parent, const std::string& name, const std::string& sprite, glm::vec2 at, float size,
                 engine::UiColor colour) {
    GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, at, {size, size});
    auto& image = o.addComponent<engine::Image>();
    image.setSprite(sprite);
    image.setColor(colour);
    return o;
}

// One figure of the page: its name on the left, the value on the right.
engine::Text& row(GameObject& page, const char* key, const std::string& name, float y) {
    caption(page, name + "Label", key, {-150.0f, y}, 28, {300.0f, 40.0f}).setColor(kLabel);
    return text(page, name, "0", {150.0f, y}, 34, {300.0f, 40.0f});
}

}  // namespace

GameObject& ResultPageInterface::build(engine::Scene& scene) {
    // No taller than the shortest screen's canvas (652 units at 19.5:9), with a margin.
    GameObject& root = panel(scene, "LevelCompletePopUp", 12, {1000.0f, 600.0f});
    root.getComponent<engine::Canvas>()->setEnabled(true);  // the page hides itself on its first frame
    caption(root, "LF_LevelNo", gametext::level_number, {0.0f, 258.0f}, 30);
    caption(root, "LF_Title", gametext::level_complete, {0.0f, 210.0f}, 52);
    auto& page = root.addComponent<LevelCompletePage>();

    const std::string star = menuart::starIcon();
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 at{-100.0f + 100.0f * static_cast<float>(i), 138.0f};
        icon(root, "StarSlot" + std::to_string(i + 1), star, at, 80.0f, kStarSlot);
        GameObject& lit = icon(root, "ResultStar" + std::to_string(i + 1), star, at, 80.0f, kStarLit);
        lit.setActive(false);
        page.Stars[static_cast<std::size_t>(i)] = &lit;
    }

    page.XpText = &row(root, gametext::result_xp, "XpText", 72.0f);
    page.StarReward = &row(root, gametext::result_star_reward, "StarReward", 34.0f);
    page.DamageCash = &row(root, gametext::result_bonus, "DamageCash", -4.0f);
    page.Damage = &row(root, gametext::result_damage, "Damage", -42.0f);
    page.TotalCash = &row(root, gametext::result_total_coins, "TotalCash", -80.0f);

    // The balance as it is now, in the corner.
    icon(root, "CoinIcon", menuart::coinIcon(), {330.0f, 258.0f}, 44.0f, kCoin);
    page.TotalCoins = &text(root, "TotalCoins", "0", {420.0f, 258.0f}, 32, {140.0f, 44.0f});

    // The two video offers pulse: their columns leave room for them at full swell.
    GameObject& twice = button(root, "XReward", gametext::button_double_bonus, {-kColumn, -160.0f}, {220.0f, 76.0f},
                               hudart::kVideoButton);
    twice.getComponent<engine::Button>()->onClick().addListener([&page] { page.XReward(); });
    twice.addComponent<ButtonAnimationForAds>();
    page.XButton = &twice;
    GameObject& free =
        button(root, "FreeCash", gametext::button_coins_video, {0.0f, -160.0f}, {220.0f, 76.0f}, hudart::kVideoButton);
    free.getComponent<engine::Button>()->onClick().addListener([&page] { page.FreeCash(); });
    free.addComponent<ButtonAnimationForAds>();
    GameObject& share = button(root, "Share", gametext::button_share, {kColumn, -160.0f}, {220.0f, 76.0f});
    share.getComponent<engine::Button>()->onClick().addListener([&page] { page.ShareClicked(); });
    page.ShareButton = &share;
    // The click pipeline leaves more-games buttons to their own binding.
    GameObject& more = button(root, "MoreGames", gametext::button_more_games, {-370.0f, 250.0f}, {210.0f, 60.0f});
    more.getComponent<engine::Button>()->onClick().addListener([&page] { page.MoreGames(); });

    button(root, "Retry", gametext::button_retry, {-kColumn, -252.0f}, {220.0f, 76.0f});
    button(root, "Home", gametext::button_home, {0.0f, -252.0f}, {220.0f, 76.0f});
    page.NextButton = &button(root, "NextLevel", gametext::button_next, {kColumn, -252.0f}, {220.0f, 76.0f},
                              hudart::kGoButton);  // the way on stands out
    return root;
}
