#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Text;
}

// The level's countdown clock, on the clock's text: minutes and seconds, a new budget
// at every station, blinking in the alert colour during the last five seconds. When
// it runs out during play the level fails with the time-out title.
class GameTimerHandler : public engine::Component {
public:
    static inline GameTimerHandler* Instance = nullptr;

    float mf_LevelCompleteTimer = 0.0f;
    bool isStartUpdate = false;
    bool isColorChange = false;
    int colorVal = 0;
    float _fColorChnageTime = 1.0f;
    float _fColorChnageTimeCu = 1.0f;
    engine::UiColor BaseColor{1.0f};
    engine::UiColor AlertColor{1.0f, 0.0f, 0.0f, 1.0f};
    int min = 0;
    int sec = 0;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void UpdateTime(int timeToChange);

    // "MM:SS", each part at least two digits.
    static std::string Format(int minutes, int seconds);

private:
    void show();
    engine::Text* text_ = nullptr;
    bool timedOut_ = false;
};
