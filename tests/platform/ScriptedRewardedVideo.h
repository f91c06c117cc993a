#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/RewardedVideo.h"

// A rewarded video that the test plays out: it keeps the callbacks of the show that is
// up until the test says how the video ended.
class ScriptedRewardedVideo final : public RewardedVideo {
public:
    std::vector<std::string> placements;
    bool available = true;

    bool isAvailable() const override { return available && !showing_; }
    bool isShowing() const override { return showing_; }
    bool show(const std::string& placement, Callbacks callbacks) override {
        if (!isAvailable()) return false;
        placements.push_back(placement);
        callbacks_ = std::move(callbacks);
        showing_ = true;
        return true;
    }
    void watchToTheEnd() { end(true); }
    void closeEarly() { end(false); }

private:
    void end(bool earned) {
        if (!showing_) return;
        showing_ = false;
        Callbacks done = std::exchange(callbacks_, {});
        if (earned && done.completed) done.completed();
        if (!earned && done.closedEarly) done.closedEarly();
    }
    bool showing_ = false;
    Callbacks callbacks_;
};
