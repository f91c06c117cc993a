#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"
#include "frontend/ButtonPage.h"
#include "state/GameEnums.h"

namespace engine {
class Text;
}
class ButtonAnims;
class SelectionTrainScript;
class TrainSelectionCamera;

// The train page: shows one train at a time with its name and figures, pages through
// the ten with "Next" and "Prev", and offers what the train on show allows: "Play"
// when it is unlocked, else buying it with coins and watching rewarded videos, or,
// for the second train, a share. "freeCash" asks for a video worth 500 coins; "Back"
// returns to the menu. Every unlock rule lives in TrainUnlockRecords.
class TrainSelectionHandler : public engine::Component, public ButtonPage {
public:
    static inline TrainSelectionHandler* Instance = nullptr;

    e_TRAINSELECTIONPAGE_sSTATE mState = e_TRAINSELECTIONPAGE_sSTATE::ButtonEnabled;
    eMENU_STATE _state = eMENU_STATE::TrainSelection;
    TrainSelectionCamera* _cameraScr = nullptr;
    std::vector<SelectionTrainScript*> _selectionTrainScrs;
    ButtonAnims* _TrainSelectionUI = nullptr;
    engine::GameObject* _NextButton = nullptr;
    engine::GameObject* _PrevButton = nullptr;
    bool mb_IsCameraRotationEnable = false;
    engine::GameObject* VideoButton = nullptr;
    engine::Text* VideoText = nullptr;
    engine::Text* Train_name_txt = nullptr;
    engine::Text* Train_pType_txt = nullptr;
    engine::Text* Train_Guage_txt = nullptr;
    engine::Text* Train_pOut_txt = nullptr;
    engine::GameObject* _gPlayButton = nullptr;
    // The play button for a train the player has; for one still locked it stays in
    // view in grey, its word still readable, and cannot be pressed.
    engine::UiColor playColour{1.0f, 1.0f, 1.0f, 1.0f};
    engine::UiColor lockedPlayColour{0.36f, 0.39f, 0.44f, 1.0f};
    engine::GameObject* _gBuyButton = nullptr;
    engine::GameObject* _gBuyText = nullptr;
    engine::Text* _tTrainCost = nullptr;
    engine::Text* _tAvaliableCoinCount = nullptr;
    engine::GameObject* _fconnect_btn = nullptr;

    // Seconds from the share button to the second train's unlock, whatever the share did.
    static constexpr float kShareGrantDelay = 2.0f;
    static constexpr float kBackDelay = 0.5f;
    static constexpr float kButtonsDelay = 0.75f;
    static constexpr float kDragDelay = 1.0f;
    static constexpr int kFreeCashCoins = 500;

    // Achievement identifiers issued by the game service: settings, not logic.
    static inline std::string AchievementBuyTrain4 = "achievement_train_4";
    static inline std::string AchievementBuyTrain6 = "achievement_train_6";
    static inline std::string AchievementBuyTrain7 = "achievement_train_7";
    static inline std::string AchievementBuyTrain9 = "achievement_train_9";
    static inline std::string AchievementShareTrain = "achievement_share_train";

    void awake() override;
    void start() override;
    void onDestroy() override;

    void OnButtonClick(const std::string& _btnName) override;
    // The watch-videos button: remembers the train on show and asks for a video.
    void SelectToWatchVideo();
    // Called by the advert layer when a video was watched to the end.
    void GiveMoneyForRewardVideo();
    void checkVideoUnlockButtons();

    // The page's state for the next train change (copied into the menu state).
    void ChnageState();
    int trainOnShow() const;

private:
    bool accepting() const;
    void changeTrain(int step);
    void play();
    void back();
    void buy();
    void shareToUnlock();
    void grantShareTrain();
    void refreshPage();
    void showTrain(int index);
    void setVideosLeft(int index);
    void pointCameraAtSelected();
    void refreshCoins();
    void allTrainsCheck();
    void clickSound();
    void goThroughLoading(const std::string& scene);

    int videoTrain_ = 0;
};
