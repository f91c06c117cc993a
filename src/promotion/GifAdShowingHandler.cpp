/*
 * Plays the cached promotion video on its panel and keeps the player's sound choice. onEnable sets
 * the sound, then starts the video only if GifAdLoadingHandler reports one as downloaded. play()
 * takes the file and its limits from KorvaneAdHandler_Korvane, so without that component or a
 * video player the panel is hidden instead.
 */
#include "promotion/GifAdShowingHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "promotion/GifAdLoadingHandler.h"
#include "promotion/KorvaneAdHandler_Korvane.h"
#include "services/ServerData.h"

void GifAdShowingHandler::onDestroy() {
    if (Instace == this) Instace = nullptr;
}

bool GifAdShowingHandler::soundOn() const {
    // Only a stored 1 counts as on; without preferences the sound stays off and ToggleSound
    // changes nothing.
    return runtime().hasPreferences() && runtime().preferences().getInt(kSoundKey) == 1;
}

void GifAdShowingHandler::ToggleSound() {
    if (runtime().hasPreferences()) runtime().preferences().setInt(kSoundKey, soundOn() ? 0 : 1);
    applySound();
}

void GifAdShowingHandler::applySound() {
    const bool on = soundOn();
    if (videoPlayer) videoPlayer->setSoundOn(on);
    if (showSound) showSound(on);
}

void GifAdShowingHandler::onEnable() {
    applySound();
    if (GifAdLoadingHandler::Instance && GifAdLoadingHandler::Instance->isDownloaded)
        play();
    else if (!isLoaded)
        HideAd();
}

void GifAdShowingHandler::play() {
    KorvaneAdHandler_Korvane* cache = KorvaneAdHandler_Korvane::Instance;
    const CommonData* common = cache ? cache->commonData() : nullptr;
    if (!cache || !videoPlayer) {
        HideAd();
        return;
    }
    if (GameName && common) GameName->setText(common->GifAd.gameName);
    // A player prepared by an earlier activation is only started again; file, limits and target
    // keep their values.
    if (videoPlayer->isPrepared()) {
        videoPlayer->play();
        return;
    }
    videoPlayer->file = cache->cachedFile(promotion::kVideo);
    videoPlayer->limits = cache->videoLimits;
    videoPlayer->target = board;
    // Set before prepare(), because a failing prepare() reports through it and play() then returns
    // without showing the panel.
    videoPlayer->onFailed = [this](const std::string&) { HideAd(); };
    if (!videoPlayer->prepare()) return;  // hidden by onFailed, with its log line
    showAd();
    videoPlayer->play();
    isLoaded = true;
}

void GifAdShowingHandler::showAd() {
    if (panel) panel->setActive(true);
}

void GifAdShowingHandler::HideAd() {
    if (panel) panel->setActive(false);
}

void GifAdShowingHandler::onClick() {
    KorvaneAdHandler_Korvane* cache = KorvaneAdHandler_Korvane::Instance;
    if (const CommonData* common = cache ? cache->commonData() : nullptr) cache->openStorePage(common->GifAd.gamePackage);
}
