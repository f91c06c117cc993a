/*
 * Decides whether the stored video ad can be used as it is or has to be downloaded again.
 * DownloadGifAd compares the package and day noted in the preferences with the current ad, and
 * only a mismatch leads on to DownLoadAd. A successful download renews both notes, which is what
 * lets later calls on the same day skip it.
 */
#include "promotion/GifAdLoadingHandler.h"

#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "promotion/KorvaneAdHandler_Korvane.h"
#include "services/ServerData.h"

void GifAdLoadingHandler::onDestroy() {
    // Another instance may have registered since, and its pointer must not be cleared.
    if (Instance == this) Instance = nullptr;
}

void GifAdLoadingHandler::DownloadGifAd() {
    const KorvaneAdHandler_Korvane* cache = KorvaneAdHandler_Korvane::Instance;
    const CommonData* common = cache ? cache->commonData() : nullptr;
    if (common && runtime().hasPreferences() && !common->GifAd.gamePackage.empty()) {
        const engine::Preferences& prefs = runtime().preferences();
        // Both must match: a new package is fetched even on the same day, and the same package
        // again on the next day.
        if (prefs.getString(kPreviousGifPkg) == common->GifAd.gamePackage &&
            promotion::storedToday(prefs.getString(kGifLastDownloadTime), cache->now())) {
            OnGifAdLoaded();
            return;
        }
    }
    DownLoadAd();
}

void GifAdLoadingHandler::DownLoadAd() {
    KorvaneAdHandler_Korvane* cache = KorvaneAdHandler_Korvane::Instance;
    const CommonData* common = cache ? cache->commonData() : nullptr;
    if (!cache || !common || !cache->platform().networkReachable()) {
        // Offline: whatever video is cached stands.
        OnGifAdLoaded();
        return;
    }
    // Copied for the callback, so the package noted later is the one requested here, even if the
    // common data has changed by then.
    const std::string package = common->GifAd.gamePackage;
    cache->downloadChecked(common->GifAd.gameGifLink, promotion::kVideo, StudioPlatform::FileKind::Video,
                           [this, package](bool ok) {
                               if (!ok) return;  // isDownloaded stays false
                               if (runtime().hasPreferences()) {
                                   // The cache may be gone when the download ends, so the day then
                                   // comes from the system clock.
                                   runtime().preferences().setString(kGifLastDownloadTime,
                                                                     KorvaneAdHandler_Korvane::Instance
                                                                         ? KorvaneAdHandler_Korvane::Instance->today()
                                                                         : promotion::dayText(
                                                                               std::chrono::system_clock::now()));
                                   runtime().preferences().setString(kPreviousGifPkg, package);
                               }
                               OnGifAdLoaded();
                           });
}
