#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "autoplay/LineReader.h"
#include "autoplay/MenuDriver.h"
#include "autoplay/TutorialDriver.h"
#include "engine/core/Component.h"
#include "state/GameEnums.h"

class GamePlayManager;

// A careful driver that plays the level through what a player sees and touches: it
// reads the speed and the limit on the driving interface, the signs, signals and
// platform markers along the line (LineReader) and the arrow on the switch control;
// it moves the "Accelerometer" slider, holds "BreakButton" and "Horn", swipes the
// switch slider the way its arrow points, and on the result page presses "NextLevel"
// ("Retry" after a lost level). Given a train, it also finds its way from the menu
// through the train page into the level (MenuDriver). It never writes game state.
// Put it on a persistent object; it follows each level scene that comes up.
class Autopilot : public engine::Component {
public:
    // What the driver knows of the train.
    struct TrainReading {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};  // unit, horizontal
        float speed = 0.0f;                   // metres per second
        float speedValue = 0.0f;              // the speed the read-out shows
        int limit = 0;                        // the limit in force, as the driver knows it
    };
    using Trackside = LineReader::Ahead;
    struct Decision {
        float power = 0.0f;
        bool brake = false;
        bool horn = false;
    };
    // How one level went, as the driver saw it.
    struct LevelWatch {
        bool started = false;  // a level controller and its train are there
        bool ended = false;    // the result page opened
        bool failed = false;   // the level was lost (clock, wreck) before the page opened
        int stops = 0;         // stations served
        std::string refused;   // the reason the level scene shows for not playing this level
    };

    Autopilot() = default;
    // Also drives the menu and the train page, into the level with train `trainIndex` (0-based).
    explicit Autopilot(int trainIndex) : menu_(MenuDriver(trainIndex)) {}

    // The driving rule: power by the limit while below it, none at it; brake when the
    // stop point (a platform's marker, or short of a signal that is not clear) is
    // within 5 + v²/1.6 m, when a lower limit ahead needs it, or when well over the
    // limit; the horn where a whistle board asks for it.
    static Decision decide(const TrainReading& train, const Trackside& ahead);
    // The speed in metres per second that a speed value stands for.
    static float metresPerSecond(float speedValue);
    // The swipe the switch control's arrow shows; None while no arrow is drawn.
    static eDIRECTION_TO_CHANGE arrowShown(const engine::Runtime& runtime);

    // The train as the driver sees it (the limit is filled in from the signs passed);
    // by default the level's train. Tests set their own.
    std::function<std::optional<TrainReading>()> trainSource;
    // Seconds the result page is looked at before "NextLevel" (after a lost level,
    // "Retry") is pressed.
    float resultPageWait = 1.0f;
    bool pressNextLevel = true;

    const LevelWatch& watch() const { return watch_; }
    // Levels that have come up since the autopilot started, and those the level scene
    // refused to play.
    int levelsStarted() const { return levelsStarted_; }
    int levelsRefused() const { return levelsRefused_; }
    const Decision& lastDecision() const { return last_; }
    // The result page button pressed last ("NextLevel", "Retry"), empty before any.
    const std::string& lastPagePress() const { return lastPagePress_; }
    // Why the train asked for cannot be driven; empty while it can (or none was asked for).
    std::string refusal() const { return menu_ ? menu_->refusal() : std::string(); }

    void update() override;

private:
    std::optional<TrainReading> readTrain() const;
    std::optional<TrainReading> cab() const;
    void apply(const Decision& d);
    void hold(const char* name, int& pointer, bool on);
    void releaseAll();
    void onResultPage();
    void swipe(eDIRECTION_TO_CHANGE direction);
    void lookForRefusal();

    std::optional<MenuDriver> menu_;
    GamePlayManager* level_ = nullptr;
    LevelWatch watch_;
    int levelsStarted_ = 0;
    int levelsRefused_ = 0;
    LineReader line_;
    int swipePointer_ = 0;  // the swipe's finger, lifted the frame after
    float swipeAgainIn_ = 0.0f;
    float lookAgainIn_ = 0.0f;
    int brakePointer_ = 0;  // 0: not held
    int hornPointer_ = 0;
    float power_ = -1.0f;
    bool wasInPlay_ = false;
    bool wasInStation_ = false;
    float pageSeen_ = 0.0f;
    float logIn_ = 0.0f;
    bool nextPressed_ = false;
    Decision last_;
    std::string lastPagePress_;
    TutorialDriver tutorial_;
};
