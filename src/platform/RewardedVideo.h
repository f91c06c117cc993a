#pragma once

#include <functional>
#include <string>

// A rewarded video as the ad network shows it: full screen over the game until the
// player has watched it to the end or closed it early. Each show that was accepted
// ends in exactly one of its two callbacks, on the main thread.
class RewardedVideo {
public:
    struct Callbacks {
        std::function<void()> completed;    // watched to the end: the reward is due
        std::function<void()> closedEarly;  // closed before the end: no reward
    };

    virtual ~RewardedVideo() = default;

    // Whether a video could be shown now.
    virtual bool isAvailable() const = 0;
    virtual bool isShowing() const = 0;
    // Shows a video for the placement (the reward it stands for, as the ad network
    // reports it). Returns false, and calls nothing, when no video can be shown or
    // one is showing already.
    virtual bool show(const std::string& placement, Callbacks callbacks) = 0;
};

// No ad network: there is never a video to show.
class NoRewardedVideo final : public RewardedVideo {
public:
    bool isAvailable() const override { return false; }
    bool isShowing() const override { return false; }
    bool show(const std::string&, Callbacks) override { return false; }
};
