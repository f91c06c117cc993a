/*
 * Runs the train page: button names become paging, buying, sharing or leaving, and the labels are
 * redrawn for the train in GlobalVariables::i_CurrentTrainSelected. Unlocks, coins and video
 * counts are asked of TrainUnlockRecords over the preferences at each use, so changes must be
 * followed by a refresh of the labels. Two states gate the clicks: mState, which goes to Animating
 * on leaving, and mMenuState, which paging moves away from TrainSelection until a timer set by
 * refreshPage brings it back. Delayed steps are scheduled under this object and cancelled with it.
 */
#include "selection/TrainSelectionHandler.h"

#include <algorithm>

#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/ButtonAnims.h"
#include "frontend/ClickEventManager.h"
#include "localisation/TextKeys.h"
#include "localisation/languageSetup.h"
#include "localisation/setLanguageText.h"
#include "level/BridgeManager_Korvane.h"
#include "services/AdFrontPages.h"
#include "level/LevelServices.h"
#include "localisation/TextKeys.h"
#include "localisation/languageSetup.h"
#include "selection/SelectionTrainScript.h"
#include "selection/SelectionTrains.h"
#include "selection/TrainSelectionCamera.h"
#include "selection/TrainUnlockRecords.h"
#include "social/AchievementCatalogue.h"
#include "social/AchievementProgress.h"
#include "social/AchievementsHandler.h"
#include "social/GooglePlayGamesHandler.h"
#include "state/GlobalVariables.h"

namespace {

const char* const kLevelScene = "GreenIland_theme";
const char* const kMenuScene = "MenuScene";

void show(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

// What the click pipeline may press: images on the invisible layer take no touches.
void clickable(engine::GameObject* o, bool on) {
    if (o) o->setLayer(on ? GlobalVariables::iVisibleLayer : GlobalVariables::iInvisibleLayer);
}

void setText(engine::Text* t, const std::string& s) {
    if (t) t->setText(s);
}

// The step is taken by value, so it lives in the coroutine's own frame during the wait; a
// reference would dangle once the caller's temporary is gone.
engine::Routine afterOneFrame(std::function<void()> step) {
    co_await engine::NextFrame{};
    step();
}

}  // namespace

void TrainSelectionHandler::awake() {
    if (runtime().hasPreferences()) TrainUnlockRecords(runtime().preferences()).checkAllTrains();
    Instance = this;
    mState = e_TRAINSELECTIONPAGE_sSTATE::ButtonEnabled;
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::TrainSelection;
    ClickEventManager::RegisterPage(eCURRENT_SCENE::TrainSelection, *this);
}

void TrainSelectionHandler::onDestroy() {
    // The scheduled routines and timers capture this, so none may run after the page is gone.
    runtime().scheduler().cancelAll(this);
    ClickEventManager::UnregisterPage(eCURRENT_SCENE::TrainSelection, *this);
    // Another page may have put itself here in its awake before this one is destroyed; its entry
    // must stay.
    if (Instance == this) Instance = nullptr;
}

void TrainSelectionHandler::start() {
    // The selection is global and outlives the page, so it is brought into 0 to 9 before anything
    // here uses it as an index.
    GlobalVariables::i_CurrentTrainSelected =
        std::clamp(GlobalVariables::i_CurrentTrainSelected, 0, selection_trains::kCount - 1);
    // The first train is unlocked at each start, before the page is first drawn, so there is a
    // train Play accepts.
    if (runtime().hasPreferences()) TrainUnlockRecords(runtime().preferences()).unlock(0);
    // The achievements that grow with play catch up with the last level's progress.
    if (runtime().hasPreferences() && GooglePlayGamesHandler::Instance)
        achievementprogress::shared().report(AchievementCatalogue::shipped(), runtime().preferences(),
                                             *GooglePlayGamesHandler::Instance);
    refreshCoins();
    pointCameraAtSelected();
    runtime().scheduler().start(this, afterOneFrame([this] { refreshPage(); }));
    AdFrontPages::Report(ReachedPage::Others, 0);
}

int TrainSelectionHandler::trainOnShow() const { return GlobalVariables::i_CurrentTrainSelected; }

// Both states must agree: the first blocks clicks once the page is being left, the second while it
// is changing trains. Clicks that arrive meanwhile are dropped, not queued.
bool TrainSelectionHandler::accepting() const {
    return mState == e_TRAINSELECTIONPAGE_sSTATE::ButtonEnabled &&
           GlobalVariables::mMenuState == eMENU_STATE::TrainSelection;
}

void TrainSelectionHandler::OnButtonClick(const std::string& _btnName) {
    if (!accepting()) return;
    if (_btnName == "Next" || _btnName == "NextStore") {
        changeTrain(+1);
    } else if (_btnName == "Prev" || _btnName == "PrevStore") {
        changeTrain(-1);
    } else if (_btnName == "Play") {
        play();
    } else if (_btnName == "Back" || _btnName == "OvlenBackButton") {
        back();
    } else if (_btnName == "Buy") {
        // Sounds before the purchase is tried, so a refused one clicks too; changeTrain and play
        // sound only after their own checks.
        clickSound();
        buy();
    } else if (_btnName == "ShareToUnlock") {
        shareToUnlock();
    } else if (_btnName == "freeCash") {
        LevelServices::Get().ShowRewardedVideo(LevelServices::RewardKind::FreeCashTrainSelection);
    }
}

void TrainSelectionHandler::changeTrain(int step) {
    const int next = trainOnShow() + step;
    // The arrow towards an end is hidden there; a name that still arrives changes nothing.
    if (next < 0 || next >= selection_trains::kCount) return;
    clickSound();
    // Any state other than TrainSelection makes accepting() and the camera's dragAllowed() false.
    // ChnageState puts it back after kButtonsDelay, so a quick second tap cannot skip a train.
    GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
    GlobalVariables::i_CurrentTrainSelected = next;
    if (_TrainSelectionUI) _TrainSelectionUI->ReverseAll();
    mb_IsCameraRotationEnable = false;
    // The frame between keeps ReverseAll apart from the CallAllAnims that refreshPage makes. The
    // selection has already moved on, so both steps work on the new train.
    runtime().scheduler().start(this, afterOneFrame([this] {
                                    pointCameraAtSelected();
                                    refreshPage();
                                }));
}

void TrainSelectionHandler::play() {
    // Checked here as well as through the button's layer, since the name alone reaches this
    // method. Without preferences no train can be played.
    if (!runtime().hasPreferences() || !TrainUnlockRecords(runtime().preferences()).isUnlocked(trainOnShow())) return;
    clickSound();
    if (_cameraScr) _cameraScr->FadeToLoading();
    mb_IsCameraRotationEnable = false;
    // Stops further clicks; this class sets ButtonEnabled again only in awake, when the page is
    // next built.
    mState = e_TRAINSELECTIONPAGE_sSTATE::Animating;
    goThroughLoading(kLevelScene);
}

void TrainSelectionHandler::back() {
    clickSound();
    mState = e_TRAINSELECTIONPAGE_sSTATE::Animating;
    if (_cameraScr) _cameraScr->FadeToLoading();
    // The fade gets kBackDelay to run before the scene changes. Animating was set above, so no
    // second press can start another timer meanwhile.
    runtime().scheduler().invoke(this, "GoToMenu", kBackDelay, [this] { goThroughLoading(kMenuScene); });
}

void TrainSelectionHandler::goThroughLoading(const std::string& scene) {
    // The loading scene is the one loaded here; the name of the scene wanted after it is left in
    // the global, which must be set first.
    GlobalVariables::sSceneToBeLoaded = scene;
    runtime().loadScene("LoadingScene");
}

void TrainSelectionHandler::buy() {
    if (!runtime().hasPreferences()) return;
    const int n = trainOnShow();
    // Any result but Bought leaves the page as it was, with no achievement and no redraw.
    if (TrainUnlockRecords(runtime().preferences()).buy(n) != TrainUnlockRecords::BuyResult::Bought) return;
    // Achievements go by the 1-based train number: index 3 is train 4.
    const int number = n + 1;
    auto& services = LevelServices::Get();
    if (number == 4) services.UnlockAchievement(AchievementBuyTrain4);
    if (number == 6) services.UnlockAchievement(AchievementBuyTrain6);
    if (number == 7) services.UnlockAchievement(AchievementBuyTrain7);
    if (number == 9) services.UnlockAchievement(AchievementBuyTrain9);
    refreshCoins();
    showTrain(n);
    allTrainsCheck();
}

void TrainSelectionHandler::shareToUnlock() {
    LevelServices::Get().NativeShare(LevelServices::ShareKind::FACEBOOK);
    clickSound();
    if (_cameraScr) _cameraScr->FadeToLoading();
    // The grant comes on a timer, and the overlay covers the page until grantShareTrain reveals it
    // again.
    runtime().scheduler().invoke(this, "GrantShareTrain", kShareGrantDelay, [this] { grantShareTrain(); });
}

void TrainSelectionHandler::grantShareTrain() {
    LevelServices::Get().UnlockAchievement(AchievementShareTrain);
    if (runtime().hasPreferences()) TrainUnlockRecords(runtime().preferences()).unlock(selection_trains::kShareTrain);
    // Redraws the train on show, which need not be the share train just unlocked.
    showTrain(trainOnShow());
    allTrainsCheck();
    // The player is back from the share sheet by now.
    if (_cameraScr) _cameraScr->FadeFromLoading();
}

void TrainSelectionHandler::SelectToWatchVideo() {
    // Kept because the reward is counted later, in checkVideoUnlockButtons, when another train may
    // be on show.
    videoTrain_ = trainOnShow();
    LevelServices::Get().ShowRewardedVideo(LevelServices::RewardKind::TrainUnlock);
}

void TrainSelectionHandler::GiveMoneyForRewardVideo() {
    if (!runtime().hasPreferences()) return;
    // The credit goes to the preferences, and refreshCoins then reads the new total from there.
    BridgeManager_Korvane::Credit(runtime().preferences(), kFreeCashCoins, true);
    refreshCoins();
}

void TrainSelectionHandler::checkVideoUnlockButtons() {
    if (!runtime().hasPreferences()) return;
    TrainUnlockRecords records(runtime().preferences());
    // Counts for the train the video was asked for, even if the player has paged away; the labels
    // are touched only if that train is still on show.
    const bool unlocked = records.countVideo(videoTrain_);
    // The video was asked for from the train on show; the player may have paged on since.
    if (videoTrain_ == trainOnShow()) {
        setVideosLeft(videoTrain_);
        if (unlocked) {
            show(VideoButton, false);
            showTrain(trainOnShow());
        }
    }
    // Stands outside the check above, as an unlock counts towards the full set whichever train is
    // on show.
    if (unlocked) allTrainsCheck();
}

void TrainSelectionHandler::ChnageState() { GlobalVariables::mMenuState = _state; }

// Draws the page for the selected train, both on arrival and after paging. The arrows and labels
// change at once, while clicks after paging wait for kButtonsDelay and dragging for kDragDelay.
void TrainSelectionHandler::refreshPage() {
    const int n = trainOnShow();
    const bool first = n == 0, last = n == selection_trains::kCount - 1;
    show(_PrevButton, !first);
    clickable(_PrevButton, !first);
    show(_NextButton, !last);
    clickable(_NextButton, !last);

    if (_TrainSelectionUI) _TrainSelectionUI->CallAllAnims();
    // Must be set before the timer fires, because ChnageState copies _state and not a fixed value.
    _state = eMENU_STATE::TrainSelection;
    runtime().scheduler().invoke(this, "ChnageState", kButtonsDelay, [this] { ChnageState(); });
    showTrain(n);
    runtime().scheduler().invoke(this, "EnableDrag", kDragDelay, [this] { mb_IsCameraRotationEnable = true; });
}

// Each train is in one of three cases: unlocked, to be shared for, or for sale. Index 1 while
// locked shows the share button and no price; index 4 while locked shows Buy, its cost and the
// video offer. Without preferences a train counts as locked.
void TrainSelectionHandler::showTrain(int n) {
    const bool unlocked = runtime().hasPreferences() && TrainUnlockRecords(runtime().preferences()).isUnlocked(n);
    const bool shareOnly = !unlocked && n == selection_trains::kShareTrain;
    const bool forSale = !unlocked && !shareOnly;

    show(_gBuyButton, forSale);
    show(_gBuyText, forSale);
    clickable(_gBuyButton, forSale);
    show(_fconnect_btn, shareOnly);
    show(_gPlayButton, true);
    // Play stays visible on a locked train, but in the locked colour and on the layer that takes
    // no presses.
    clickable(_gPlayButton, unlocked);
    if (_gPlayButton)
        if (auto* image = _gPlayButton->getComponent<engine::Image>()) image->setColor(unlocked ? playColour : lockedPlayColour);
    setText(_tTrainCost, forSale ? selection_trains::info(n).costLabel : "");

    // A train on sale can also be won with videos.
    show(VideoButton, forSale);
    if (forSale) setVideosLeft(n);

    const SelectionTrainInfo& info = selection_trains::info(n);
    setText(Train_name_txt, info.Train_names);
    setText(Train_pType_txt, info.Train_ptype);
    setText(Train_Guage_txt, info.Train_Guage);
    setText(Train_pOut_txt, std::string(info.Train_pOut) + "KW");
}

void TrainSelectionHandler::setVideosLeft(int index) {
    if (!runtime().hasPreferences()) return;
    // With 3 videos left the fallback wording reads "Watch 3 Videos to Unlock".
    const int left = TrainUnlockRecords(runtime().preferences()).videosLeft(index);
    // The table's wording, with the count in place of its {0}.
    std::string wording = languageSetup::getTxtFromXml(gametext::watch_videos);
    if (wording.empty()) wording = "Watch {0} Videos to Unlock";
    setText(VideoText, fillIn(std::move(wording), std::to_string(left)));
}

void TrainSelectionHandler::pointCameraAtSelected() {
    // Dragging stays off until the EnableDrag timer of refreshPage, so the camera can glide to the
    // new place first.
    mb_IsCameraRotationEnable = false;
    const int n = trainOnShow();
    // The list is filled from outside and may hold fewer trains than the page counts, or null
    // entries; the camera then keeps its former place.
    if (n < 0 || n >= static_cast<int>(_selectionTrainScrs.size())) return;
    SelectionTrainScript* train = _selectionTrainScrs[static_cast<std::size_t>(n)];
    if (_cameraScr && train) _cameraScr->ChangeTrainCamera(train->TrainFrontViewCameraPos, train->TrainEngineTarget);
    // Paging goes one train at a time, so the train just left is one of these two. Its dragged
    // place goes back now, and the limits taken at the next visit lie around the original spot.
    for (int neighbour : {n - 1, n + 1}) {
        if (neighbour < 0 || neighbour >= static_cast<int>(_selectionTrainScrs.size())) continue;
        if (SelectionTrainScript* s = _selectionTrainScrs[static_cast<std::size_t>(neighbour)])
            s->ResetCameraPosition();
    }
}

void TrainSelectionHandler::refreshCoins() {
    if (runtime().hasPreferences())
        setText(_tAvaliableCoinCount, std::to_string(TrainUnlockRecords(runtime().preferences()).coins()));
}

void TrainSelectionHandler::allTrainsCheck() {
    if (!runtime().hasPreferences()) return;
    // The records are brought up to date first, then the achievement for owning all trains is
    // checked.
    TrainUnlockRecords(runtime().preferences()).checkAllTrains();
    AchievementsHandler::Get(runtime()).CheckForAchievements(eACHIEVEMENTSTAG::Unlock_AllTrains);
}

void TrainSelectionHandler::clickSound() {
    if (SoundController::Instance) SoundController::Instance->OnButtonClick();
}
