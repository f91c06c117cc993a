#pragma once

#include <cstdint>

#include "services/MenuAdvertHandOver.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class FitToPicture;

// The studio's full-screen advert in "BaseScene", between start-up and the game. It
// walks the configuration's `MenuAds` from `PresentAdIndex`: an AdMob entry is passed
// over in the scene of build index 1, the studio's own entry (KORVANE) shows the
// cached picture of the promoted game; any other entry, or the end of the list,
// opens the game. No advert without network, for an excluded package, for a
// promoted game already installed, without a cached picture, or a second time in
// one run. The picture's tap opens the promoted game's store page and leaves the
// advert up; its close button, the back key, or coming back from the store opens
// the game.
class MenuAdHandler_Korvane : public MenuAdvertHandOver {
public:
    static inline MenuAdHandler_Korvane* Instance = nullptr;
    // Shown once per run.
    static inline bool isAdLoaded = false;
    static constexpr const char* kPictureTexture = "promotion:fullscreen";

    int PresentAdIndex = 0;
    int TotalAdsCount = 0;
    // Where "BaseScene" stands in the game's order of scenes (the start scene is 0).
    int sceneBuildIndex = 1;
    engine::GameObject* MenuAd = nullptr;  // the panel, hidden until a picture is on it
    engine::Image* menuAd = nullptr;       // the picture
    FitToPicture* menuAdFit = nullptr;
    std::uint32_t menuAdTexture = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    // Keys: Enter opens the store page (Escape, the back key, closes through the page stack).
    void update() override;

    void LoadMenuAd();
    void LoadAd(int AdIndex);
    void Close();
    void OnAdClick();
    void DisableMenuAd();
    bool isShowing() const { return shown_; }

    // Forwarded to the hub.
    void ShowInterstitial();
    void ShowRewardedVideo();
    void RequestInterstitial();

private:
    void showRoutine();
    // The saved game from the device, then the game.
    void continueToGame();

    bool shown_ = false;
    bool leaving_ = false;
};
