#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

// The words the house ad panel shows, in the player's language (given by the game).
struct HouseAdTexts {
    std::string advert = "Advert";
    std::string skip = "Skip";
    std::string close = "Close";
    std::string rewardIn = "Reward in";
    std::string rewardEarned = "Reward earned";
};

// A full-screen house ad over every scene, labelled as an advert. Its one button,
// "AdClose" (also the back key, once the button shows), closes it.
// - Interstitial: the promotion picture (a texture id, or a card naming the game
//   without one); the button appears after `kInterstitialCloseDelay` seconds.
// - Rewarded: the promotion video in `videoArea` when the game can play it, else a
//   countdown card, for `seconds`; "Skip" until then, "Close" after. Closing after the
//   end is a watched video, before it an early close.
// Time is real time: the game is frozen behind the panel.
class HouseAdPanel {
public:
    static constexpr const char* kPanelName = "HouseAd";
    static constexpr const char* kCloseButton = "AdClose";
    static constexpr float kInterstitialCloseDelay = 3.0f;

    struct Content {
        std::string title;          // the promoted game
        std::uint32_t picture = 0;  // texture id; 0: none
        float pictureAspect = 16.0f / 9.0f;
        bool rewarded = false;
        float seconds = 0.0f;  // rewarded: how long it plays
        HouseAdTexts texts;
    };
    struct Events {
        std::function<void()> watched;  // a rewarded video ran to its end
        std::function<void()> closed;   // the panel went away (after `watched` if it did)
    };

    explicit HouseAdPanel(engine::Runtime& runtime) : runtime_(runtime) {}
    ~HouseAdPanel();
    HouseAdPanel(const HouseAdPanel&) = delete;
    HouseAdPanel& operator=(const HouseAdPanel&) = delete;

    bool isUp() const { return root_ != nullptr; }
    // The object a video may be drawn into while a rewarded panel is up (null otherwise).
    engine::GameObject* videoArea() const { return videoArea_; }
    void open(const Content& content, Events events);
    // Seconds until the button appears (interstitial) or the video ends (rewarded);
    // a video played into the panel sets its own length.
    float remaining() const { return remaining_; }
    void setRemaining(float seconds) { remaining_ = seconds; }
    // Closes as the button does (public for the panel's own component).
    void close();
    void reachedEnd();

private:
    engine::Runtime& runtime_;
    engine::GameObject* root_ = nullptr;
    engine::GameObject* videoArea_ = nullptr;
    Events events_;
    float remaining_ = 0.0f;
    bool ended_ = false;
};
