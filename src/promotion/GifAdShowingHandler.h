#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
class VideoPlayer;
}  // namespace engine

// The promotion video panel: the cached video of the promoted game playing on its
// board, looping, under the game's name; a tap opens the game's store page. Shown
// when it becomes active and the video is cached (GifAdLoadingHandler); without a
// video, or when the file does not play (one log line), the panel is hidden.
// Its sound is off unless the player turns it on with the panel's switch; the choice
// is kept ("PromoVideoSound", 1: on).
class GifAdShowingHandler : public engine::Component {
public:
    static inline GifAdShowingHandler* Instace = nullptr;

    engine::GameObject* panel = nullptr;  // the panel's parent, shown and hidden whole
    engine::Image* board = nullptr;
    engine::VideoPlayer* videoPlayer = nullptr;
    engine::Text* GameName = nullptr;
    bool isLoaded = false;
    static constexpr const char* kSoundKey = "PromoVideoSound";
    // Told the sound's state whenever it is set, so the switch shows it.
    std::function<void(bool on)> showSound;

    void awake() override { Instace = this; }
    void onEnable() override;
    void onDestroy() override;

    void showAd();
    void HideAd();
    void onClick();
    // The panel's sound switch.
    void ToggleSound();
    bool soundOn() const;

private:
    void play();
    void applySound();
};
