/*
 * Turns a press, which arrives by button name, into a page visit, a stored mark and a delayed
 * credit. One index from 0 to 2 selects the page, text, bonus, status key and button, so these
 * arrays must keep the same order. pendingCoins_ holds what has been promised but not yet
 * credited, which lets onDestroy settle it.
 */
#include "bonus/SocialButtonEvents.h"

#include "bonus/StudioPages.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "level/BridgeManager_Korvane.h"
#include "localisation/TextKeys.h"
#include "localisation/languageSetup.h"

namespace {

constexpr std::array<StudioPage, 3> kPages{StudioPage::Facebook, StudioPage::YouTube, StudioPage::Twitter};
constexpr std::array<const char*, 3> kTargetTexts{gametext::social_like, gametext::social_subscribe,
                                                  gametext::social_follow};

// "{0} for {1} coins" in the player's language.
std::string labelFor(int button) {
    std::string pattern = languageSetup::getNsetText(gametext::social_for_coins);
    const std::string target = languageSetup::getNsetText(kTargetTexts[static_cast<std::size_t>(button)]);
    const std::string coins = std::to_string(SocialButtonEvents::socialBonus[static_cast<std::size_t>(button)]);
    // Each mark is looked up by itself, so a translation may put them in either order or leave one
    // out.
    for (const auto& [mark, value] : {std::pair{std::string("{0}"), target}, std::pair{std::string("{1}"), coins}})
        if (auto at = pattern.find(mark); at != std::string::npos) pattern.replace(at, mark.size(), value);
    return pattern;
}

}  // namespace

void SocialButtonEvents::awake() {
    Instance = this;
    languageListener_ = languageSetup::languageSetupEvent.addListener([this] { RefreshButtons(); });
}

void SocialButtonEvents::start() { RefreshButtons(); }

void SocialButtonEvents::onDestroy() {
    languageSetup::languageSetupEvent.removeListener(languageListener_);
    // Cancelling comes before the credit, so a waiting payment can neither run on a destroyed
    // component nor pay twice. Two presses within the delay leave 2000 pending, credited here in
    // one sum.
    runtime().scheduler().cancelAll(this);
    if (pendingCoins_ > 0 && runtime().hasPreferences())
        BridgeManager_Korvane::Credit(runtime().preferences(), pendingCoins_, true);
    pendingCoins_ = 0;
    if (Instance == this) Instance = nullptr;
}

bool SocialButtonEvents::used(int button) const {
    // Without preferences no button counts as used, so all stay visible, but press refuses them.
    return runtime().hasPreferences() &&
           runtime().preferences().getString(socialButtonStatus[static_cast<std::size_t>(button)]) == "True";
}

void SocialButtonEvents::RefreshButtons() {
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (socialButtons[k]) socialButtons[k]->setActive(!used(i));
        if (labels[k]) labels[k]->setText(labelFor(i));
    }
}

void SocialButtonEvents::press(int button) {
    if (button < 0 || button >= 3 || used(button) || !runtime().hasPreferences()) return;
    const auto k = static_cast<std::size_t>(button);
    openStudioPage(kPages[k]);
    // The mark is stored before the coins are paid, so a second press during the delay is turned
    // away by used().
    runtime().preferences().setString(socialButtonStatus[k], "True");
    RefreshButtons();
    const int coins = socialBonus[k];
    pendingCoins_ += coins;
    runtime().scheduler().invoke(this, "PaySocialBonus", kPayDelay, [this, coins] {
        pendingCoins_ -= coins;
        if (runtime().hasPreferences()) BridgeManager_Korvane::Credit(runtime().preferences(), coins, true);
    });
}

void SocialButtonEvents::OnButtonClick(const std::string& name) {
    for (int i = 0; i < 3; ++i)
        if (name == kButtons[static_cast<std::size_t>(i)]) press(i);
}
