// The driver's demands, the switch slider and the level's score.
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Slider.h"
#include "level/GamePlayManager.h"
#include "localisation/TextKeys.h"
#include "simulation/TrackChangeHandler.h"
#include "simulation/TrainMovementScript.h"
#include "state/GlobalVariables.h"
#include "state/LevelData.h"
#include "state/Saturating.h"

// While an instruction is up, the slider counts only in the Accelration step; in other steps
// f_DiffInSpeed keeps its last value, which powerReadout shows as the power asked for.
void GamePlayManager::OnAccelerometerSlider() {
    if (!_gAccelSlider) return;
    if (IsInstructionAvlaiable && GlobalVariables::mInsState != e_INSTRUCTION_STATE::Accelration) return;
    f_DiffInSpeed = _gAccelSlider->value();
    // Past half way the lesson moves on to Break, so the guard above then ignores the slider until
    // the instruction is gone. Exactly 0.5 does not advance it.
    if (f_DiffInSpeed > 0.5f && IsInstructionAvlaiable) ChangeInstructionState(e_INSTRUCTION_STATE::Break);
}

// Values from -0.1 to 0.1 are a dead zone, so a small nudge picks no side.
void GamePlayManager::OnDirectionChangeSlider(float value) {
    if (mDirectionToChange == eDIRECTION_TO_CHANGE::None) return;
    if (value > 0.1f)
        CalculateDirectionChange(eDIRECTION_TO_CHANGE::Right);
    else if (value < -0.1f)
        CalculateDirectionChange(eDIRECTION_TO_CHANGE::Left);
}

// Arms the next swipe: until a direction other than None is set here, OnDirectionChangeSlider
// ignores the slider.
void GamePlayManager::ResetDirectionChangeValue(eDIRECTION_TO_CHANGE changeInDirection) {
    spdlog::debug("reset direction {}", static_cast<int>(changeInDirection));
    mDirectionToChange = changeInDirection;
}

// Only a swipe to the armed side throws the switch. Handlers are used strictly in list order, one
// for each accepted swipe.
void GamePlayManager::CalculateDirectionChange(eDIRECTION_TO_CHANGE swipedDirection) {
    if (swipedDirection != mDirectionToChange) return;
    indCount += 1;
    // The negative test comes first, because a negative index cast to size_t would become a huge
    // number.
    if (mi_DirectionChangeArrayVal < 0 ||
        static_cast<std::size_t>(mi_DirectionChangeArrayVal) >= _scrTrackChangeHandlerInOrder.size())
        return;
    if (auto* handler = _scrTrackChangeHandlerInOrder[static_cast<std::size_t>(mi_DirectionChangeArrayVal)]) {
        handler->OnChangeTrackClick();
        if (handler->gameObject().childCount() > 0) handler->gameObject().child(0).setActive(false);
    }
    // Disarming stops a slider still held over from throwing the next switch too. A null entry in
    // the list also uses up its turn.
    mDirectionToChange = eDIRECTION_TO_CHANGE::None;
    mi_DirectionChangeArrayVal += 1;
}

// The timer restarts only when XP is paid, so a train that was too slow or too fast when it ran
// out is paid as soon as its speed fits. With a limit of 60, a speed of 60 pays, while 10 and 61
// do not.
void GamePlayManager::OnUpdatedXPValues() {
    mf_TimerToCalculateXP += runtime().clock().deltaTime();
    if (mf_TimerToCalculateXP < mf_TimerTargetToCalculateXP) return;
    auto* train = Train();
    if (!train) return;
    const float s = train->m_fTrainSpeed;
    if (s > 10.0f && s <= static_cast<float>(train->m_iSpeedLimiterValue)) {
        mi_XPPoint += 5;
        mf_TimerToCalculateXP = 0.0f;
    }
}

// Clearing the flag before paying makes the bonus single, although HornCheckScript calls this on
// every held frame.
void GamePlayManager::OnHornClick() {
    if (!mb_HornEnabled) return;
    mb_HornEnabled = false;
    mi_XPPoint += 250;
}

// True opens a horn zone and false closes it. OnHornClick clears the flag, so the 100 XP penalty
// falls only on a driver who never sounded the horn.
void GamePlayManager::OnResetHornBool(bool isEnable) {
    if (isEnable) {
        mb_HornEnabled = true;
        warn(gametext::warning_horn, {}, {0.98f, 0.75f, 0.18f, 1.0f}, 0.8f);
        return;
    }
    if (mb_HornEnabled) mi_XPPoint = std::max(0, mi_XPPoint - 100);
    mb_HornEnabled = false;
}

// The floor keeps XP from going negative: 60 becomes 0, not -40.
void GamePlayManager::OnSignalBroke() { mi_XPPoint = std::max(0, mi_XPPoint - 100); }

void GamePlayManager::showStars(int n) {
    if (_star1) _star1->setActive(n >= 1);
    if (_star2) _star2->setActive(n >= 2);
    if (_star3) _star3->setActive(n >= 3);
}

// Once three stars are reached the evaluation stops, so a later penalty cannot take them back; one
// or two stars can still be lost.
void GamePlayManager::calculateStarsCountInUpdate() {
    if (previousStarsCount > 2) return;
    // The highest threshold is tested first and meeting it exactly is enough: with thresholds 100,
    // 200 and 300, 250 XP gives 2.
    const int n = mi_XPPoint >= requiredXP3 ? 3 : mi_XPPoint >= requiredXP2 ? 2 : mi_XPPoint >= requiredXP1 ? 1 : 0;
    previousStarsCount = n;
    if (n != unlockedStars) {
        unlockedStars = n;
        spdlog::debug("Enable Stars");
        showStars(n);
    }
    GAinedXp = mi_XPPoint;
}

// booked_ keeps a repeated call from paying twice. It is set only once preferences exist, so a
// call made without them leaves the run unbooked.
void GamePlayManager::calculateStarsAndCoinsGained() {
    if (booked_ || !runtime().hasPreferences()) return;
    booked_ = true;
    // The last XP of the run count too, whenever the last evaluation ran.
    calculateStarsCountInUpdate();
    auto& prefs = runtime().preferences();
    const int level = GlobalVariables::iCurrentLevel;
    const std::string key = GlobalVariables::StarsGainedKeyForLevel(level);
    const int previous = prefs.getInt(key);
    spdlog::debug("Previous stars :{}    current stars : {}", previous, unlockedStars);
    // Only a better result is stored: 2 stars after an earlier 3 leave the 3.
    if (unlockedStars > previous) prefs.setInt(key, unlockedStars);

    // The total is summed afresh from the stored levels, so a replay is not counted twice. It has
    // to follow the save above to include this run.
    int total = 0;
    for (int l = 1; l <= GlobalVariables::iTotalLevels; ++l)
        total = saturatingAdd(total, prefs.getInt(GlobalVariables::StarsGainedKeyForLevel(l)));
    prefs.setInt(GlobalVariables::sTotalStarsGained, total);
    spdlog::debug("Total Stars : {}", total);

    // The reward follows this run's stars, not the stored best, so a replay pays again. No stars
    // or no level data pays 0.
    int reward = 0;
    if (_scrLevelData) {
        if (unlockedStars >= 3)
            reward = _scrLevelData->mi_CoinReward3;
        else if (unlockedStars == 2)
            reward = _scrLevelData->mi_CoinReward2;
        else if (unlockedStars == 1)
            reward = _scrLevelData->mi_CoinReward1;
    }
    coinsColledted = reward;
    prefs.setInt(GlobalVariables::sTotalCoinsAvaliable,
                 saturatingAdd(prefs.getInt(GlobalVariables::sTotalCoinsAvaliable), reward));
    prefs.setInt(GlobalVariables::sTotalScoreInGame,
                 saturatingAdd(prefs.getInt(GlobalVariables::sTotalScoreInGame), reward));
    runtime().scheduler().invoke(this, "SetXPandStarsCount", 0.5f, [this] { SetXPandStarsCount(); });
}

// Puts the shown numbers back to zero, from where LevelCompleteUpdate counts them up.
void GamePlayManager::SetXPandStarsCount() {
    xpToDisplay = 0;
    rewardsToDisplay = 0;
}

void GamePlayManager::LevelCompleteUpdate() {
    // A step of at least one: a score under fifteen still reaches its value on the page.
    auto step = [this](int target) { return std::max(1, static_cast<int>(target / _fValIncrementSpeed)); };
    // The min stops the last step from overshooting: for 100 XP and _fValIncrementSpeed at 15 the
    // step is 6, so the count reaches 96 and then 100.
    if (xpToDisplay < mi_XPPoint) xpToDisplay = std::min(mi_XPPoint, xpToDisplay + step(mi_XPPoint));
    if (rewardsToDisplay < coinsColledted)
        rewardsToDisplay = std::min(coinsColledted, rewardsToDisplay + step(coinsColledted));
}

void GamePlayManager::scaleMoneyImg() {
    if (!coinsImageAnim) return;
    auto& tw = runtime().tweens();
    // Ends a pulse already running, so that two do not work on the same scale.
    tw.killTarget(*coinsImageAnim);
    tw.scale(*coinsImageAnim, glm::vec3(1.2f, 1.2f, 1.0f), 1.0f)
        .speed(4.0f)
        .ease(engine::Ease::Linear)
        .loops(-1, engine::LoopMode::PingPong);
    // A stop still pending from an earlier call would cut the new pulse short.
    runtime().scheduler().cancelInvoke(this, "StopTween");
    runtime().scheduler().invoke(this, "StopTween", 2.0f, [this] {
        if (!coinsImageAnim) return;
        runtime().tweens().killTarget(*coinsImageAnim);
        // The pulse can end at any point of its swing, so the resting size is set outright.
        coinsImageAnim->transform().setLocalScale(glm::vec3(0.8f, 0.8f, 1.0f));
    });
}
