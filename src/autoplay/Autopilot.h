#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/CrashBonusRun.h"
#include "autoplay/TutorialDriver.h"
#include "engine/core/Component.h"
#include "state/GameEnums.h"

class GamePlayManager;
class TrainSignalController;
class TriggerPropertiesForTrain;

// A careful driver that plays the level through the same controls a player uses: it
// moves the "Accelerometer" slider, holds "BreakButton" and "Horn" through the
// interface, reads the trackside volumes ahead of the train the way a driver reads
// signs, watches the signals' arms and lamps, swipes the switch slider in a switch
// window, and on the result page presses "NextLevel" ("Home" after a lost level). It
// never writes game state.
// Put it on a persistent object; it follows each level scene that comes up.
class Autopilot : public engine::Component {
public:
    // What the driver knows of the train.
    struct TrainReading {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};  // unit, horizontal
        float speed = 0.0f;                   // metres per second
        float speedValue = 0.0f;              // the speed the read-out and the limits speak of
        int limit = 0;                        // the limit the train runs under now
    };
    // What the driver sees ahead of and around the train.
    struct Trackside {
        std::optional<float> stationAhead;  // metres to the middle of the next stop zone
        bool inStation = false;
        bool inHornZone = false;
        std::optional<float> lowerLimitAt;  // metres to the next sign lower than the current limit
        int lowerLimit = 0;
        std::optional<float> signalAt;  // metres to the next signal ahead that does not show clear
        // The switch window the engine has just run into asks for this swipe.
        eDIRECTION_TO_CHANGE swipe = eDIRECTION_TO_CHANGE::None;
    };
    // A signal as the driver sees it: where its arm is and whether it shows clear.
    struct SignalSight {
        glm::vec3 position{0.0f};
        bool clear = false;
    };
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

    // The driving rule: power by the limit while below it, none at it; brake when the
    // stop point (a station, or short of a signal that is not clear) is within
    // 5 + v²/1.6 m, when a lower limit ahead needs it, or when well over the limit;
    // the horn inside a horn zone.
    static Decision decide(const TrainReading& train, const Trackside& ahead);
    // Reads the trackside volumes (active, with their collider on) and the signals
    // relative to the train.
    static Trackside read(const TrainReading& train, const std::vector<const TriggerPropertiesForTrain*>& volumes,
                          const std::vector<SignalSight>& signals = {});
    // A signal's aspect from its arm (down past 67.5 degrees is clear) and its lamps.
    static SignalSight sightOf(const TrainSignalController& signal);
    // Where the driver stops short of a signal that is not clear.
    static constexpr float kSignalStandoff = 12.0f;
    // The speed in metres per second that a speed value stands for.
    static float metresPerSecond(float speedValue);

    // The train as the driver sees it; by default the level's train. Tests set their own.
    std::function<std::optional<TrainReading>()> trainSource;
    // Seconds the result page is looked at before "NextLevel" (after a lost level,
    // "Home") is pressed.
    float resultPageWait = 1.0f;
    bool pressNextLevel = true;

    const LevelWatch& watch() const { return watch_; }
    // Levels that have come up since the autopilot started, and those the level scene
    // refused to play.
    int levelsStarted() const { return levelsStarted_; }
    int levelsRefused() const { return levelsRefused_; }
    const Decision& lastDecision() const { return last_; }
    // The result page button pressed last ("NextLevel", "Home"), empty before any.
    const std::string& lastPagePress() const { return lastPagePress_; }

    void update() override;

private:
    std::optional<TrainReading> readTrain() const;
    void collectVolumes();
    void apply(const Decision& d);
    void hold(const char* name, int& pointer, bool on);
    void releaseAll();
    void onResultPage();
    void swipe(eDIRECTION_TO_CHANGE direction);
    void lookForRefusal();

    GamePlayManager* level_ = nullptr;
    LevelWatch watch_;
    int levelsStarted_ = 0;
    int levelsRefused_ = 0;
    std::vector<const TriggerPropertiesForTrain*> volumes_;
    std::vector<const TrainSignalController*> signals_;
    int swipePointer_ = 0;  // the swipe's finger, lifted the frame after
    float swipeAgainIn_ = 0.0f;
    float rescanIn_ = 0.0f;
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
    CrashBonusRun crashBonus_;
};
