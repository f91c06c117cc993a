#pragma once

#include <array>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The result page at the end of every level: pays out the crash bonus, advances the
// stored level sequence, counts completions for the leaderboard and achievements, and
// counts up the damage, the bonus and the coin balance. A lost level's page pays the
// bonus too but counts nothing towards progress, and offers no way on but retry and
// home. The page object must be active when the level starts: its first frame
// registers it and hides it.
class LevelCompletePage : public engine::Component {
public:
    static inline LevelCompletePage* Instance = nullptr;
    enum class Outcome { Completed, Failed };

    engine::Text* Damage = nullptr;
    engine::Text* DamageCash = nullptr;
    engine::Text* BonusCash = nullptr;
    engine::Text* TotalCash = nullptr;
    engine::GameObject* XButton = nullptr;
    engine::Text* TotalCoins = nullptr;
    // The level's score: the stars booked, the XP and the star reward counting up.
    std::array<engine::GameObject*, 3> Stars{};
    engine::Text* XpText = nullptr;
    engine::Text* StarReward = nullptr;
    // What only a completed level offers.
    engine::GameObject* NextButton = nullptr;
    engine::GameObject* ShareButton = nullptr;
    int count = 0;
    bool RateOrShareIsTHere = false;

    void start() override;
    void onDestroy() override;

    // Once per level end.
    void Open(Outcome outcome = Outcome::Completed);
    void Close();
    // Shows the page again after a prompt or panel covered it; repeats nothing of Open.
    void Show();
    bool opened() const { return opened_; }
    bool failed() const { return outcome_ == Outcome::Failed; }
    // The score as it stands in the count-up.
    void ShowScore(int stars, int xp, int reward);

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
    // The completed level's milestones, level sequence and leaderboard score.
    void advanceProgress();
    void countUp(int damage);
    bool opened_ = false;
    Outcome outcome_ = Outcome::Completed;
};
