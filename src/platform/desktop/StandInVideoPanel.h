#pragma once

#include <string>

#include "platform/RewardedVideo.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

// The desktop's rewarded video: a full-screen panel, clearly labelled as a stand-in,
// that counts down `seconds` of real time and is closed with its one button,
// "RewardedVideoClose" ("Skip" while counting, "Close" once the reward is earned).
// The back key closes it too. Closing after the countdown reports completion,
// closing before it an early close. The panel lies above every scene and survives
// scene changes while it is up; touches on it never reach the game beneath.
class StandInVideoPanel final : public RewardedVideo {
public:
    static constexpr float kDefaultSeconds = 3.0f;
    static constexpr const char* kCloseButton = "RewardedVideoClose";
    static constexpr const char* kPanelName = "RewardedVideoStandIn";

    explicit StandInVideoPanel(engine::Runtime& runtime, float seconds = kDefaultSeconds);
    ~StandInVideoPanel() override;
    StandInVideoPanel(const StandInVideoPanel&) = delete;
    StandInVideoPanel& operator=(const StandInVideoPanel&) = delete;

    bool isAvailable() const override { return !panel_; }
    bool isShowing() const override { return panel_ != nullptr; }
    bool show(const std::string& placement, Callbacks callbacks) override;

    // The countdown's end as the panel shows it; public for the panel's own component.
    void finish(bool earned);

private:
    engine::Runtime& runtime_;
    float seconds_;
    engine::GameObject* panel_ = nullptr;
    Callbacks callbacks_;
};
