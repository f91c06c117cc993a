#pragma once

namespace engine {
class GameObject;
}
class TrackPath;
struct LevelLayout;

// Lays a level's traffic under "Traffic" beside its track: the road crossings with
// their vehicles and start volumes, oncoming trains on tracks of their own beside the
// line, crates by the line, jump places, and what ends the run-off past the last
// station (a buffer stop, or a wreck place).
class TrafficBuilder {
public:
    // Off the centre line: a passing track, and crates close enough to be hit.
    static constexpr float kPassingTrackOffset = 6.5f;
    static constexpr float kCrateOffset = 1.7f;
    static constexpr float kLaneWidth = 3.6f;          // a road crossing has a lane per vehicle
    static constexpr float kWreckPastStation = 50.0f;  // the wreck place, past the last stop zone

    static engine::GameObject& build(engine::GameObject& levelObject, const TrackPath& path, const LevelLayout& layout);
};
