#pragma once

namespace engine {
class GameObject;
}
class TrackPath;
struct LevelLayout;

// Lays a level's traffic under "Traffic" beside its track: the road crossings with
// their vehicles and start volumes, oncoming trains on tracks of their own beside the
// line, oncoming trains on the single-track stretches past signals, crates by the line, jump places, and what ends the run-off past the last
// station (a buffer stop, or a wreck place).
class TrafficBuilder {
public:
    // Off the centre line: a passing track, and crates close enough to be hit.
    static constexpr float kPassingTrackOffset = 6.5f;
    static constexpr float kCrateOffset = 1.7f;
    static constexpr float kLaneWidth = 3.6f;          // a road crossing has a lane per vehicle
    static constexpr float kWreckPastStation = 50.0f;  // the wreck place, past the last stop zone
    // A single-track stretch (metres from its signal): the oncoming train follows the
    // line by waypoints this far apart, leaves it here, and is on its spur (on the
    // left, at the passing-track offset) here; it comes to rest with its front end
    // this far behind the signal. The spur runs on ahead of the signal this far.
    static constexpr float kWayPointSpacing = 20.0f;
    static constexpr float kLeaveLineAt = 25.0f;
    static constexpr float kOnSpurAt = -10.0f;
    static constexpr float kSpurPast = 15.0f;
    static constexpr float kSpurAhead = 5.0f;

    static engine::GameObject& build(engine::GameObject& levelObject, const TrackPath& path, const LevelLayout& layout);
};
