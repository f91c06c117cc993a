#pragma once

#include "engine/core/Component.h"

// Fetches the promotion video into the cache ("korvane_gif_ad.mp4") at most once a
// day per promoted package ("previous_gif_pkg", "gif_last_download_time"), on the
// hub's object. `isDownloaded` says the cached video is today's (or just arrived).
class GifAdLoadingHandler : public engine::Component {
public:
    static inline GifAdLoadingHandler* Instance = nullptr;
    static constexpr const char* kPreviousGifPkg = "previous_gif_pkg";
    static constexpr const char* kGifLastDownloadTime = "gif_last_download_time";

    bool isDownloaded = false;

    void awake() override { Instance = this; }
    void onDestroy() override;

    void DownloadGifAd();
    void DownLoadAd();
    void OnGifAdLoaded() { isDownloaded = true; }
};
