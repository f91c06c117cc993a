#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class SliderView_Korvane;

// The menu's more-games corner: a side icon showing one of the studio's mini games
// at random, and the slider of all of them that the icon opens. Only games whose
// pictures are all cached for the configuration's current list (the game data's
// `miniMoregames`) and that are not installed are shown; `pkgs` grows during a run
// and is never cleared. The back key closes the slider.
class SliderMenuAdHandler : public engine::Component {
public:
    static inline SliderMenuAdHandler* Instance = nullptr;
    static constexpr const char* kIconTexture = "promotion:side-icon";

    engine::GameObject* SliderMenuAd = nullptr;      // the slider panel
    engine::GameObject* SliderMenuAdIcon = nullptr;  // the side icon (a button with the picture on it)
    engine::GameObject* iconParent = nullptr;
    engine::Image* iconImage = nullptr;
    SliderView_Korvane* slider = nullptr;
    int iconIndex = 0;
    std::vector<std::string> pkgs;

    void awake() override;
    void start() override;
    void onDestroy() override;
    // Keys: G opens the slider from the menu; in it Left and Right turn the pages and
    // Enter opens the store page of the game shown (Escape closes it).
    void update() override;

    void ShowMenuAdIcon();
    void ShowMenuAdSlider();
    void OnIconClick();
    void OnSliderAdClose();
    void ShowMoreGamesSideOff();
    bool sliderOpen() const { return open_; }

private:
    // Whether the cached list may be shown now (online with the list switched on: only
    // the configuration's current version; otherwise any list that was cached).
    bool listUsable() const;
    void iconRoutine();

    bool open_ = false;
};
