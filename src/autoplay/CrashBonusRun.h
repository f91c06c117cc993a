#pragma once

#include <glm/glm.hpp>
#include <vector>

class TriggerPropertiesForTrain;

// How the autopilot takes a level's crash bonus: where the line past the last station
// ends in a wreck place (the driver sees its "DestroyJoints" volume), it runs through
// the last station instead of stopping there and lets the train break up in the wreck
// place, which ends the level as completed with the bonus. It goes only while the
// clock leaves time to get there; until the station is behind it, it may still decide
// to stop after all.
class CrashBonusRun {
public:
    // Metres a second the train is counted on to make past the station (it runs under
    // the station's low limit), and the seconds kept in hand.
    static constexpr float kPlannedSpeed = 6.0f;
    static constexpr float kSpareSeconds = 8.0f;

    struct Situation {
        int stopsLeft = 0;
        bool stationAhead = false;  // the last station's stop zone still lies ahead
        glm::vec3 train{0.0f};
        float secondsLeft = 0.0f;  // on the level clock
    };
    // Called each frame; true while the last station is to be run through.
    bool skipStation(const std::vector<const TriggerPropertiesForTrain*>& volumes, const Situation& now);
    // The level ended in the wreck the driver went for.
    bool endedInWreck() const;
    void reset() { *this = {}; }

private:
    const TriggerPropertiesForTrain* wreck_ = nullptr;
    bool going_ = false;
    bool committed_ = false;  // the station is behind: no stopping there any more
};
