/*
 * Decides between showing one cached full-screen picture and going straight on to the game.
 * Control runs from start through LoadMenuAd and LoadAd to showRoutine, and a failed condition at
 * any of these steps ends in continueToGame, so the player is not left waiting on an empty scene.
 * While the picture is up, shown_ stands for both the visible panel and its back-key entry on the
 * stack, and the two must change together.
 */
#include "promotion/MenuAdHandler_Korvane.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextureRegistry.h"
#include "promotion/FitToPicture.h"
#include "promotion/KorvaneAdHandler_Korvane.h"
#include "services/GameDataHandler.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"
#include "services/StackManager.h"

using promotion::kFullScreenImage;
using promotion::loadPicture;

void MenuAdHandler_Korvane::awake() { Instance = this; }

void MenuAdHandler_Korvane::onDestroy() {
    // Another instance may have taken the pointer in its own awake, so it is cleared only while it
    // still names this one.
    if (Instance == this) Instance = nullptr;
    // Its back-key entry must not outlive it.
    if (shown_ && StackManager::Instance) StackManager::Instance->removeLast();
    shown_ = false;
}

void MenuAdHandler_Korvane::start() {
    DisableMenuAd();
    PluginManager* hub = PluginManager::Instance;
    if (hub && hub->platform().networkReachable())
        LoadMenuAd();
    else
        continueToGame();
}

void MenuAdHandler_Korvane::LoadMenuAd() {
    const ServerDataHandler* config = ServerDataHandler::Instance;
    const PluginManager* hub = PluginManager::Instance;
    const bool loaded = config && config->CommonData && config->BaseData;
    bool excluded = false;
    if (loaded && hub) {
        const auto& list = config->CommonData->MenuAd.excludeMenuAds;
        excluded = std::find(list.begin(), list.end(), hub->Settings.packageId) != list.end();
    }
    if (!loaded || excluded || isAdLoaded) {
        continueToGame();
        return;
    }
    TotalAdsCount = static_cast<int>(config->BaseData->MenuAds.size());
    LoadAd(PresentAdIndex);
}

void MenuAdHandler_Korvane::LoadAd(int AdIndex) {
    const ServerDataHandler* config = ServerDataHandler::Instance;
    PresentAdIndex = AdIndex;
    for (;;) {
        // LoadAd can be called on its own, so the index is tested against both the count taken in
        // LoadMenuAd and the list as it is now. Without LoadMenuAd the count is still 0 and the
        // game opens.
        if (!config || !config->BaseData || PresentAdIndex < 0 || PresentAdIndex >= TotalAdsCount ||
            PresentAdIndex >= static_cast<int>(config->BaseData->MenuAds.size())) {
            // The list ran out with nothing to show: on to the game, as every other way.
            continueToGame();
            return;
        }
        const ADS entry = config->BaseData->MenuAds[static_cast<std::size_t>(PresentAdIndex)];
        // With the entries ADMOB, KORVANE and build index 1, entry 0 is passed over and entry 1
        // shows the picture. At another build index ADMOB reaches the last branch and the game
        // opens at once.
        if (entry == ADS::ADMOB && sceneBuildIndex == 1) {
            ++PresentAdIndex;
            continue;
        }
        if (entry == ADS::KORVANE) {
            // Set before the picture is tried, so a missing or undecodable file also uses up the
            // one attempt of the run.
            isAdLoaded = true;
            showRoutine();
            return;
        }
        continueToGame();
        return;
    }
}

void MenuAdHandler_Korvane::showRoutine() {
    KorvaneAdHandler_Korvane* cache = KorvaneAdHandler_Korvane::Instance;
    const ServerDataHandler* config = ServerDataHandler::Instance;
    const std::string package = config && config->CommonData ? config->CommonData->MenuAd.KorvaneAd.PackageName : "";
    const auto file = cache ? cache->cachedFile(kFullScreenImage) : std::filesystem::path();
    // With an error code, exists answers false on a file system failure instead of throwing, and
    // the game opens.
    std::error_code ec;
    if (!cache || file.empty() || !std::filesystem::exists(file, ec) || cache->installed(package)) {
        continueToGame();
        return;
    }
    std::string error;
    auto picture = loadPicture(file, cache->pictureLimits, error);
    if (!picture) {
        spdlog::warn("promotion: full-screen advert not shown: {}", error);
        continueToGame();
        return;
    }
    const int w = picture->width(), h = picture->height();
    // The registry takes a vector by move, so the decoded bytes are copied into one first.
    std::vector<std::uint8_t> pixels(picture->data(), picture->data() + picture->byteSize());
    menuAdTexture = engine::TextureRegistry::shared().setPixels(kPictureTexture, w, h, engine::UiPixelFormat::Rgba8,
                                                                std::move(pixels));
    if (menuAd) menuAd->setTexture(menuAdTexture);
    if (menuAdFit) {
        menuAdFit->pictureWidth = w;
        menuAdFit->pictureHeight = h;
    }
    if (MenuAd) MenuAd->setActive(true);
    shown_ = true;
    // The captured pointer is valid only while this component lives. Close and onDestroy take the
    // entry off again, and both rely on shown_ to know that it is there.
    if (StackManager::Instance) StackManager::Instance->push(CallMethod{{}, MethodType::NONPARAMETERIZED, [this] { Close(); }, {}, {}});
}

void MenuAdHandler_Korvane::update() {
    const engine::Input* input = engine::Input::of(runtime());
    if (shown_ && input && input->getKeyDown(engine::Key::Enter)) OnAdClick();
}

// Leaves shown_ set on purpose: onApplicationPause needs it to close the advert when the player
// comes back from the store.
void MenuAdHandler_Korvane::OnAdClick() {
    const ServerDataHandler* config = ServerDataHandler::Instance;
    if (KorvaneAdHandler_Korvane::Instance && config && config->CommonData)
        KorvaneAdHandler_Korvane::Instance->openStorePage(config->CommonData->MenuAd.KorvaneAd.PackageName);
}

void MenuAdHandler_Korvane::Close() {
    // Must come before DisableMenuAd, which clears shown_; the other way round the entry would
    // stay on the stack.
    if (shown_ && StackManager::Instance) StackManager::Instance->removeLast();
    DisableMenuAd();
    // Last: a scene switch outside a frame takes this advert with it at once.
    continueToGame();
}

void MenuAdHandler_Korvane::DisableMenuAd() {
    // The stack is not touched here, so whoever hides a visible advert has to remove its entry
    // first, as Close does.
    shown_ = false;
    if (MenuAd) MenuAd->setActive(false);
}

void MenuAdHandler_Korvane::onApplicationPause(bool paused) {
    // Back from the store page the advert opened.
    if (!paused && shown_) Close();
}

void MenuAdHandler_Korvane::continueToGame() {
    // Several ways out can meet, such as a close followed by a resume. The flag is never reset, so
    // only the first of them loads the data and switches the scene.
    if (leaving_) return;
    leaving_ = true;
    if (GameDataHandler::Instance) GameDataHandler::Instance->NoInternetLoadGameData();
    LoadGameScene();
}

void MenuAdHandler_Korvane::ShowInterstitial() {
    if (PluginManager::Instance) PluginManager::Instance->ShowLevelCompletedInterstitialAd();
}

void MenuAdHandler_Korvane::ShowRewardedVideo() {
    if (PluginManager::Instance) PluginManager::Instance->ShowRewardedVideoAd(RewardType_Korvane::Revive);
}

void MenuAdHandler_Korvane::RequestInterstitial() {
    if (PluginManager::Instance) PluginManager::Instance->RequestInterstitial();
}
