#pragma once

#include <optional>
#include <vector>

class TriggerPropertiesForTrain;

// How the autopilot takes a level's crash bonus: where the line past the last station
// ends in a wreck place (the driver sees its "DestroyJoints" volume), it runs through
// the last station instead of stopping there and lets the train break up in the wreck
// place, which ends the level as completed with the bonus.
class CrashBonusRun {
public:
    // Called each frame with the trackside volumes and the stations still to serve.
    // While the run is on, the last station asks for no stop (the result tells).
    bool skipStation(const std::vector<const TriggerPropertiesForTrain*>& volumes, int stopsLeft);
    // The level ended in the wreck the driver went for.
    bool endedInWreck() const;
    void reset() { *this = {}; }

private:
    const TriggerPropertiesForTrain* wreck_ = nullptr;
    bool going_ = false;
};
