// The driving interface's read-outs that follow the train: the limit in force, the
// power beside the speed, and the warning when the train runs over the limit.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GamePlayManager.h"
#include "localisation/TextKeys.h"
#include "localisation/setLanguageText.h"
#include "simulation/TrainMovementScript.h"
#include "state/GlobalVariables.h"

namespace {
constexpr float kDriveBarWidth = 160.0f;
const engine::UiColor kWarningRed{0.95f, 0.30f, 0.25f, 1.0f};

int percent(float share) { return static_cast<int>(std::lround(std::clamp(share, 0.0f, 1.0f) * 100.0f)); }
}  // namespace

void GamePlayManager::trainReadouts() {
    const TrainMovementScript* train = Train();
    if (!train) return;
    if (train->m_iSpeedLimiterValue != shownLimit_) {
        shownLimit_ = train->m_iSpeedLimiterValue;
        SetSpeedLimit(shownLimit_);
    }
    powerReadout(*train);
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    // Once each time the train goes over the limit, not every frame it stays over.
    const bool over = train->m_fTrainSpeed > static_cast<float>(train->m_iSpeedLimiterValue);
    if (over && !warnedOverLimit_)
        warn(gametext::warning_slow_down, std::to_string(train->m_iSpeedLimiterValue), kWarningRed, 0.8f);
    warnedOverLimit_ = over;
}

void GamePlayManager::powerReadout(const TrainMovementScript& train) {
    const float asked = std::max(0.0f, f_DiffInSpeed);
    const float full = static_cast<float>(std::max(1, train._iConstantForMoveVelocity));
    // What the engine pulls with now, as a share of its full pull; nothing under the brake.
    const float given = mb_IsBreak ? 0.0f : train._fTrainMoveVelocity / full;
    if (_PowerText) {
        if (mb_IsBreak)
            _PowerText->show(gametext::button_brake);
        else
            _PowerText->show(gametext::power_readout, std::to_string(percent(asked)));
    }
    if (_DriveBar)
        if (auto* rect = _DriveBar->getComponent<engine::RectTransform>())
            rect->setSizeDelta({kDriveBarWidth * std::clamp(given, 0.0f, 1.0f), rect->sizeDelta().y});
    if (_TargetSpeedText) _TargetSpeedText->show(gametext::power_top_speed, std::to_string(train.TargetSpeedValue()));
}
