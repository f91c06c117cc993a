#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "bonus/DailyBonusLadder.h"
#include "engine/core/Component.h"
#include "frontend/MenuPopUp.h"

namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

// The daily bonus: a seven-day ladder of coin rewards, one claim a day at most, on
// the service hub's clock (the studio server's time read at start-up, running on;
// the device's without a hub). When the page starts it decides whether a claim is
// due and, if so, opens over the menu once the menu is ready (on the first menu of a
// run only: coming back from the train page does not bring it up again); the menu's
// daily bonus button opens it at any time, with the next claim's time when none is due.
//
// Stored: "DailyCoins", the last claim's local time as text; "DayKey", the next
// ladder index. The ladder moves on when a day is claimed, so opening the page again
// without claiming offers the same day; after any gap of a day or more the next day
// is offered, and from the seventh day on the last one, every day.
class DailyBonusPage : public engine::Component, public MenuPopUp {
public:
    static inline DailyBonusPage* Instance = nullptr;
    static constexpr const char* Key = "DailyCoins";
    static constexpr const char* kDayKey = "DayKey";
    // Whether the page has opened by itself in this run yet.
    static inline bool openedByItselfThisRun = false;

    std::array<int, dailybonus::kDays> DailyCashAmount = dailybonus::kDailyCashAmount;
    std::array<engine::Text*, dailybonus::kDays> DailyBonusPriceText{};
    std::array<engine::Text*, dailybonus::kDays> DayText{};
    std::array<engine::GameObject*, dailybonus::kDays> ClaimButtons{};
    engine::ScrollRect* ContentRect = nullptr;
    // The page itself (shown and hidden), the line under the ladder, and the pages
    // of the menu it covers while open.
    engine::GameObject* _Page = nullptr;
    engine::Text* _StatusText = nullptr;
    std::vector<engine::GameObject*> _Covered;
    // Now, as the game's clock has it (tests set their own).
    std::function<dailybonus::Clock::time_point()> clock;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void Open();
    void Close();
    void ClaimButtonClick(int index);
    bool isOpen() const override;
    void openFromMenu() override { Open(); }
    void OnButtonClick(const std::string& name) override;

    // The day the page offers now, -1 for none.
    int offeredDay() const { return offered_; }
    static std::string claimButtonName(int index);

private:
    dailybonus::Offer decideNow();
    void show(const dailybonus::Offer& offer);
    void fillTexts();
    dailybonus::Clock::time_point now() const;

    int offered_ = -1;
    bool openWhenMenuReady_ = false;
    int languageListener_ = 0;
};
