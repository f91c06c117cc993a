#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/TrackRoute.h"
#include "simulation/TrafficLayout.h"
#include "state/GameEnums.h"

namespace engine {
class Resources;
}

// One level as it lies along the track (assets/levels/levelNN.json): the route, where
// the train starts, its stations and what stands beside the line. Distances are
// metres along the route from its start.
struct LevelLayout {
    enum class Side { Left, Right };
    struct Station {
        float at = 0.0f;  // middle of the stop zone
        Side side = Side::Left;
    };
    struct SpeedLimit {
        float at = 0.0f;
        int limit = 0;
    };
    // A stretch where the horn is to be sounded, and the whistle board before it that
    // tells the driver so (with the metres from the board to the zone).
    struct HornZone {
        float at = 0.0f;  // where the zone begins
        float length = 0.0f;
        float boardAt = 0.0f;
    };

    // Where the line forks: the route goes on along the branch to `branch`'s side and
    // the straight leg ahead is a dead-end siding `siding` metres long.
    struct Switch {
        float at = 0.0f;
        eDIRECTION_TO_CHANGE branch = eDIRECTION_TO_CHANGE::Left;
        float siding = 0.0f;
    };
    // A plain trackside volume named by its kind: the window that arms the next
    // switch (with the swipe it shows and, when set, the different swipe it asks for)
    // and the volume that disarms it again.
    struct Trigger {
        eTRIGGER_STATE kind = eTRIGGER_STATE::None;
        float at = 0.0f;
        eDIRECTION_TO_CHANGE direction = eDIRECTION_TO_CHANGE::None;
        std::optional<eDIRECTION_TO_CHANGE> fakeDirection;
    };
    // A signal at `at` that turns red when the engine reaches `alertAt` and stays red
    // for `redTime` seconds.
    struct Signal {
        float at = 0.0f;
        float alertAt = 0.0f;
        float redTime = 0.0f;
    };
    struct TutorialTrigger {
        float at = 0.0f;
        e_INSTRUCTION_TRIGGER kind = e_INSTRUCTION_TRIGGER::NoTrigger;
    };
    struct CameraZone {  // a fixed shot of the train from beside the line
        float at = 0.0f;
        float length = 0.0f;
    };
    // A road over the line at `at` whose gates close when the engine reaches `closeAt`.
    struct Crossing {
        float at = 0.0f;
        float closeAt = 0.0f;
    };

    int level = 0;
    int theme = 0;
    TrackRoute route;
    float trainStart = 0.0f;  // the engine's front, at the first platform
    Side startSide = Side::Left;
    std::vector<Station> stations;
    std::vector<SpeedLimit> speedLimits;
    std::vector<HornZone> hornZones;
    std::vector<Switch> switches;
    std::vector<Trigger> triggers;
    std::vector<Signal> signals;
    std::vector<Crossing> crossings;
    // The tutorial: the controls are taught when the opening tour ends, and volumes
    // along the line teach the rest as the train meets them.
    bool tutorialControls = false;
    std::vector<TutorialTrigger> tutorialTriggers;
    std::vector<CameraZone> cameraZones;
    std::vector<int> passengers;  // waiting at each station, in station order
    int startPassengers = 0;      // seeing the train off at the first platform
    TrafficLayout traffic;

    static constexpr float kStationLength = 60.0f;  // platform and stop zone
    // Bounds far beyond any real level, that keep a level's world, its memory and its
    // numbers within what the game is made for.
    static constexpr float kLongestRoute = 10000.0f;   // m; the shipped routes are 2 to 3 km
    static constexpr float kLongestSegment = 5000.0f;  // m, a straight's length or a curve's radius
    static constexpr float kLongestZone = 1000.0f;     // m, a horn or camera zone
    static constexpr float kFarthestStart = 10000.0f;  // m from the world's middle, each way
};

// Reads a layout; `label` names it in messages. On a bad layout returns nothing and
// sets `error` to "<label>: <what is wrong>", naming the field.
std::optional<LevelLayout> parseLevelLayout(std::string_view json, const std::string& label, std::string& error);

// "levelNN.json", the layout file of level n, as messages name it.
std::string levelLayoutFile(int level);

// levels/levelNN.json for level n (1-based) from the game's resources.
std::optional<LevelLayout> loadLevelLayout(const engine::Resources& resources, int level, std::string& error);
