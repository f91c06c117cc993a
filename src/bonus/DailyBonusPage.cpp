/*
 * Shows the bonus ladder over the menu and pays the day that is due. The start method decides
 * whether the page should open by itself and update waits for the menu before doing it. Opening, a
 * language change and a claim all ask decideNow again, which reads the preferences and the clock;
 * show then puts the answer into offered_, the one day whose button will pay.
 */
#include "bonus/DailyBonusPage.h"

#include <spdlog/spdlog.h>


#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "level/BridgeManager_Korvane.h"
#include "localisation/TextKeys.h"
#include "localisation/languageSetup.h"
#include "services/PluginManager.h"
#include "state/GlobalVariables.h"

namespace {

constexpr float kLockedAlpha = 0.45f;

}  // namespace

std::string DailyBonusPage::claimButtonName(int index) { return "DailyClaim" + std::to_string(index); }

void DailyBonusPage::awake() {
    Instance = this;
    // The texts are written when the page is shown, so an open page has to be filled again in the
    // new language.
    languageListener_ = languageSetup::languageSetupEvent.addListener([this] {
        if (isOpen()) show(decideNow());
    });
}

void DailyBonusPage::onDestroy() {
    // The listener holds a pointer to this page and must not outlive it.
    languageSetup::languageSetupEvent.removeListener(languageListener_);
    // Another page may have taken over Instance in the meantime; its pointer is left alone.
    if (Instance == this) Instance = nullptr;
}

void DailyBonusPage::start() {
    Instance = this;
    if (_Page) _Page->setActive(false);
    const dailybonus::Offer offer = decideNow();
    openWhenMenuReady_ = offer.day >= 0 && !openedByItselfThisRun;
}

void DailyBonusPage::update() {
    // The page waits for the menu's fly-in, so its buttons are the player's at once.
    if (!openWhenMenuReady_ || GlobalVariables::mMenuState != eMENU_STATE::Menu) return;
    openWhenMenuReady_ = false;
    openedByItselfThisRun = true;
    Open();
}

// A clock that was set comes first, then the service hub's time, then the device's.
dailybonus::Clock::time_point DailyBonusPage::now() const {
    if (clock) return clock();
    if (PluginManager::Instance) return PluginManager::Instance->CurrentDateTime();
    return dailybonus::Clock::now();
}

dailybonus::Offer DailyBonusPage::decideNow() {
    // Without preferences nothing is offered. The default next time lies long in the past, so the
    // page shows 0:00 left.
    if (!runtime().hasPreferences()) return {};
    const auto& prefs = runtime().preferences();
    std::optional<std::string> last;
    if (prefs.hasKey(Key)) last = prefs.getString(Key);
    const dailybonus::Offer offer = dailybonus::decide(last, prefs.getInt(kDayKey, 0), now());
    if (offer.unreadableClaim)
        spdlog::warn("daily bonus: the stored claim time \"{}\" is not understood; counted as no claim yet",
                     last->substr(0, 40));
    return offer;
}

bool DailyBonusPage::isOpen() const { return _Page && _Page->activeSelf(); }

void DailyBonusPage::Open() {
    openWhenMenuReady_ = false;
    // These are switched back on by Close whatever their state was before, so the list should hold
    // only objects that belong on the open menu.
    for (engine::GameObject* o : _Covered)
        if (o) o->setActive(false);
    if (_Page) _Page->setActive(true);
    show(decideNow());
}

void DailyBonusPage::Close() {
    // A claim button pressed after closing then matches no offered day and does nothing.
    offered_ = -1;
    if (_Page) _Page->setActive(false);
    for (engine::GameObject* o : _Covered)
        if (o) o->setActive(true);
}

void DailyBonusPage::show(const dailybonus::Offer& offer) {
    offered_ = offer.day;
    for (int i = 0; i < dailybonus::kDays; ++i) {
        engine::GameObject* button = ClaimButtons[static_cast<std::size_t>(i)];
        if (!button) continue;
        if (auto* image = button->getComponent<engine::Image>()) image->setAlpha(i == offered_ ? 1.0f : kLockedAlpha);
    }
    // The later days lie past the right edge of the ladder.
    if (ContentRect) ContentRect->setNormalizedPosition({offered_ > 3 ? 1.0f : 0.0f, 0.0f});
    fillTexts();
    if (!_StatusText) return;
    if (offered_ >= 0) {
        _StatusText->setText(languageSetup::getNsetText(gametext::daily_ready));
        return;
    }
    // Whole minutes, rounded down and held at zero if the time has just passed. 125 minutes are
    // written "2:05", the zero being added for a single digit.
    const auto left = std::chrono::floor<std::chrono::minutes>(offer.nextAt - now()).count();
    const long minutes = left > 0 ? static_cast<long>(left) : 0;
    const std::string mm = std::to_string(minutes % 60);
    const std::string clock = std::to_string(minutes / 60) + (mm.size() < 2 ? ":0" : ":") + mm;
    _StatusText->setText(languageSetup::getNsetText(gametext::daily_next) + " " + clock);
}

void DailyBonusPage::fillTexts() {
    const std::string pattern = languageSetup::getNsetText(gametext::daily_day);  // "DAY {0}"
    for (int i = 0; i < dailybonus::kDays; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (DailyBonusPriceText[k]) DailyBonusPriceText[k]->setText(std::to_string(DailyCashAmount[k]));
        if (!DayText[k]) continue;
        // A translation without "{0}" is used as it stands. The last day gets a "+", because that
        // step is offered again on later days.
        std::string day = pattern;
        if (auto at = day.find("{0}"); at != std::string::npos) day.replace(at, 3, std::to_string(i + 1));
        DayText[k]->setText(day + (i + 1 == dailybonus::kDays ? "+" : ""));
    }
}

void DailyBonusPage::ClaimButtonClick(int index) {
    if (index < 0 || index >= dailybonus::kDays || index != offered_ || !runtime().hasPreferences()) return;
    // Asked again at the moment of the claim: a page left open past a claim made
    // elsewhere, or a second press, pays nothing.
    if (decideNow().day != index) {
        show(decideNow());
        return;
    }
    auto& prefs = runtime().preferences();
    // The claim is recorded before the coins are credited, so a further press finds nothing due.
    // The time is stored with the key for the next day; if only one of them were written, the wait
    // and the ladder would no longer agree.
    prefs.setString(Key, dailybonus::formatClaimTime(now()));
    prefs.setInt(kDayKey, dailybonus::dayKeyAfterClaim(index));
    offered_ = -1;
    BridgeManager_Korvane::Credit(prefs, DailyCashAmount[static_cast<std::size_t>(index)], true);
    Close();
}

void DailyBonusPage::OnButtonClick(const std::string& name) {
    if (name == "DailyBonusClose" || name == "OvlenBackButton") {
        Close();
        return;
    }
    for (int i = 0; i < dailybonus::kDays; ++i)
        if (name == claimButtonName(i)) ClaimButtonClick(i);
}
