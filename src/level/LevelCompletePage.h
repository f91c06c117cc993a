#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The result page at the end of every level: pays out the crash bonus, advances the
// stored level sequence, counts completions for the leaderboard and achievements, and
// counts up the damage, the bonus and the coin balance. The page object must be
// active when the level starts: its first frame registers it and hides it.
class LevelCompletePage : public engine::Component {
public:
    static inline LevelCompletePage* Instance = nullptr;

    engine::Text* Damage = nullptr;
    engine::Text* DamageCash = nullptr;
    engine::Text* BonusCash = nullptr;
    engine::Text* TotalCash = nullptr;
    engine::GameObject* XButton = nullptr;
    engine::Text* TotalCoins = nullptr;
    int count = 0;
    bool RateOrShareIsTHere = false;

    void start() override;
    void onDestroy() override;

    // Once per level end.
    void Open();
    void Close();
    // Shows the page again after a prompt or panel covered it; repeats nothing of Open.
    void Show();
    bool opened() const { return opened_; }

    void NextClick();
    void OpenNextLevel();
    void Retry();
    void HomeButtonClick();
    void MoreGames();
    void XReward();
    void FreeCash();
    void TwitterButton();
    void WhatsappButton();
    void ShareClicked();
    void GiveRewardAmount();
    void GiveFreeCashAmount();

    void updateDamagePercent(int value);
    void updateBonusText(int value);
    void updateTotalCash(int value);

private:
    void credit(int coins, bool toast);
    void refreshTotalCoins();
    bool opened_ = false;
};
