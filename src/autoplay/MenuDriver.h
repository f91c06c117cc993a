#pragma once

#include <string>

namespace engine {
class Runtime;
}

// How the autopilot gets from the menu into a level, as a player does: it presses
// "Play" on the menu, pages the train page with "Next" and "Prev" until the train it
// was asked for is on show (it reads the name on the page), buys that train with coins
// when the page offers it for sale and the coins shown are enough, and presses "Play".
// A train that cannot be had that way is refused, with the reason.
class MenuDriver {
public:
    // Seconds between two taps: the pages animate between trains and take no taps
    // while they fly in.
    static constexpr float kTapEvery = 1.0f;

    explicit MenuDriver(int trainIndex) : train_(trainIndex) {}

    // This frame's part; does nothing outside the menu and the train page.
    void drive(engine::Runtime& runtime);
    // Why the train asked for cannot be driven; empty while it can.
    const std::string& refusal() const { return refusal_; }

    // The whole number in a figure as the page writes it ("1,00,000", "25,000 coins").
    static long long figure(const std::string& text);

private:
    void onTrainPage(engine::Runtime& runtime);

    int train_;
    float wait_ = 0.0f;
    std::string refusal_;
};
