/*
 * Receives the game's external requests, remembers the latest one and acts on its kind.
 * OnExternalCallFromGame() stores the callback, data and state before the switch, and OnReturn()
 * later passes that state and data to that callback. Only achievement and exit requests reach
 * beyond the log. The achievement identifiers are copied from the shipped catalogue at
 * construction, so submitting needs no further lookup there.
 */
#include "social/ExternalInterfaceHandler.h"

#include <spdlog/spdlog.h>

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "level/GamePlayManager.h"
#include "services/PluginManager.h"
#include "social/AchievementCatalogue.h"
#include "state/GlobalVariables.h"

const char* nameOf(eBUTTON_CALL_STATE state) {
    switch (state) {
        case eBUTTON_CALL_STATE::None:
            return "None";
        case eBUTTON_CALL_STATE::SignIn:
            return "SignIn";
        case eBUTTON_CALL_STATE::SignOut:
            return "SignOut";
        case eBUTTON_CALL_STATE::SubmitScore:
            return "SubmitScore";
        case eBUTTON_CALL_STATE::SubmitAchievement:
            return "SubmitAchievement";
        case eBUTTON_CALL_STATE::ShowFullScreenAds:
            return "ShowFullScreenAds";
        case eBUTTON_CALL_STATE::Exit:
            return "Exit";
        case eBUTTON_CALL_STATE::MoreGames:
            return "MoreGames";
        case eBUTTON_CALL_STATE::ShareIt:
            return "ShareIt";
        case eBUTTON_CALL_STATE::ShowLeaderboard:
            return "ShowLeaderboard";
        case eBUTTON_CALL_STATE::ShowAchievement:
            return "ShowAchievement";
        case eBUTTON_CALL_STATE::Rateit:
            return "Rateit";
        case eBUTTON_CALL_STATE::ShowPopUpAds:
            return "ShowPopUpAds";
    }
    // Reached only by a value outside the enumerators, since each one returns above.
    return "?";
}

// Number n goes to index n - 1. If the catalogue could not be loaded, idOf() returns empty
// strings, and achievement requests are then dropped.
ExternalInterfaceHandler::ExternalInterfaceHandler() {
    const AchievementCatalogue& catalogue = AchievementCatalogue::shipped();
    for (int n = 1; n <= static_cast<int>(_AchievementIDs.size()); ++n)
        _AchievementIDs[static_cast<std::size_t>(n - 1)] = catalogue.idOf(n);
}

// Makes the dispatcher on the first call and returns the same one afterwards, as long as awake()
// has set `mInstance` and the component is not destroyed.
ExternalInterfaceHandler& ExternalInterfaceHandler::Get(engine::Runtime& runtime) {
    if (mInstance) return *mInstance;
    engine::GameObject& object = runtime.createObject("ExternalInterfaceHandler");
    runtime.dontDestroyOnLoad(object);
    return object.addComponent<ExternalInterfaceHandler>();
}

void ExternalInterfaceHandler::awake() { mInstance = this; }

void ExternalInterfaceHandler::onDestroy() {
    if (mInstance == this) mInstance = nullptr;
}

void ExternalInterfaceHandler::OnExternalCallFromGame(eBUTTON_CALL_STATE _touchState, const std::string& _dataToPass,
                                                      ExternalInterfaceCallBack onCallBack,
                                                      eACHIEVEMENTS_STATE _achievementId, eADS_STATE mAdsState) {
    // One request is kept at a time: each call overwrites the callback, data and state of the one
    // before, even when the new callback is null.
    OnInterfaceCallback = std::move(onCallBack);
    data_ = _dataToPass;
    mButtonState = _touchState;
    spdlog::debug("tstate {}", nameOf(_touchState));
    switch (_touchState) {
        case eBUTTON_CALL_STATE::None:
            spdlog::debug("Test call");
            break;
        case eBUTTON_CALL_STATE::SignIn:
            spdlog::debug("Sign in");
            break;
        case eBUTTON_CALL_STATE::SignOut:
            spdlog::debug("Sign out");
            break;
        case eBUTTON_CALL_STATE::SubmitScore: {
            int score = 0;
            const auto* end = _dataToPass.data() + _dataToPass.size();
            const auto parsed = std::from_chars(_dataToPass.data(), end, score);
            // Logs whether the whole text is an integer, not the score: "120" gives true, while
            // "12a" gives false because parsing stops before the end, and an empty text fails with
            // an error code.
            spdlog::debug("Score To Submit  : {}", parsed.ec == std::errc() && parsed.ptr == end);
            break;
        }
        case eBUTTON_CALL_STATE::SubmitAchievement: {
            const int number = static_cast<int>(_achievementId);
            // The range is tested before indexing, so an achievement value outside 1 to 30 yields
            // an empty identifier instead of reading past the array.
            const std::string id = number >= 1 && number <= static_cast<int>(_AchievementIDs.size())
                                       ? _AchievementIDs[static_cast<std::size_t>(number - 1)]
                                       : std::string();
            // Covers both a number out of range and a catalogue that did not load.
            if (id.empty()) break;
            spdlog::debug("Submit achievemetn call {}", id);
            // The game service keeps what the player earned (the phone build only logged here).
            if (PluginManager::Instance) PluginManager::Instance->UnlockAchievment(id);
            break;
        }
        case eBUTTON_CALL_STATE::ShowFullScreenAds:
            if (mAdsState == eADS_STATE::None) spdlog::debug("No Ads");
            break;
        case eBUTTON_CALL_STATE::Exit:
            exit();
            break;
        // These kinds have no action of their own, but their state and data are stored, so
        // OnReturn() can still answer them.
        case eBUTTON_CALL_STATE::MoreGames:
        case eBUTTON_CALL_STATE::ShareIt:
        case eBUTTON_CALL_STATE::ShowLeaderboard:
        case eBUTTON_CALL_STATE::ShowAchievement:
        case eBUTTON_CALL_STATE::Rateit:
        case eBUTTON_CALL_STATE::ShowPopUpAds:
            break;
    }
}

// Decides between staying, closing the level and quitting. The level selection menu is tested
// first and keeps the game open even if InPlayArea is set; otherwise play goes to CloseExit(), and
// only outside both does the runtime get a quit request.
void ExternalInterfaceHandler::exit() {
    const eMENU_STATE state = GlobalVariables::mMenuState;
    spdlog::debug("a : {}", static_cast<int>(state));
    if (GamePlayManager::InPlayArea || state == eMENU_STATE::LevelSelection) {
        if (state == eMENU_STATE::LevelSelection) {
            spdlog::debug("ab : LevelSelection");
            return;
        }
        // In the play area without a manager the request ends here, and the game does not quit.
        if (GamePlayManager::Instance) GamePlayManager::Instance->CloseExit();
        return;
    }
    runtime().requestQuit();
}

// The stored request is not cleared, so a second call repeats the same answer; an empty callback
// makes this do nothing.
void ExternalInterfaceHandler::OnReturn() {
    if (OnInterfaceCallback) OnInterfaceCallback(mButtonState, data_);
}
