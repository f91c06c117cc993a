#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// What moves, flies or stands in the way along one level's route (the "traffic" part
// of assets/levels/levelNN.json). Distances are metres along the route.
struct TrafficLayout {
    enum class Side { Left, Right };

    // A road vehicle at a road crossing. It waits `distance` metres off the line on
    // its side until the train passes the crossing's start volume, then drives across
    // at `speed` (to as far off on the other side, or onto the crossing when it
    // `stalls` there). A `blast` vehicle is blown away by the train for bonus coins.
    struct Vehicle {
        Side from = Side::Left;
        float distance = 30.0f;
        float speed = 8.0f;
        bool blast = true;
        bool stall = false;
    };
    struct Crossing {
        float at = 0.0f;
        float startAhead = 150.0f;  // where its start volume lies, before it
        std::vector<Vehicle> vehicles;
    };
    // An oncoming AI train on a straight track laid beside the line from `from` for
    // `length` metres; it sets off from the far end when the train passes its start
    // volume `startAhead` metres before `from`, and stops at the near end.
    struct PassingTrain {
        float from = 0.0f;
        float length = 160.0f;
        Side side = Side::Left;
        int cars = 3;
        float speed = 12.0f;
        float startAhead = 150.0f;
    };
    // A single-track stretch past the signal at `at`: an oncoming AI train stands on
    // the line `length` metres past the signal and sets off towards it when the signal
    // turns red; short of the signal it leaves the line for a spur on the left, where
    // it stays. A driver who waits for the signal meets it beside the line; one who
    // runs the red meets it on the line.
    struct SingleTrack {
        float at = 0.0f;
        float length = 120.0f;
        int cars = 2;
        float speed = 12.0f;
    };
    // Light crates stacked beside the line, close enough to be flung by the train.
    struct FlyObstacles {
        float at = 0.0f;
        Side side = Side::Right;
        int count = 3;
    };
    // What stands at the end of the run-off past the last station: a buffer stop (an
    // obstacle: hitting it loses the level) or a wreck place (breaking up there ends
    // the level with a crash bonus; a jump place comes first).
    enum class RunOffEnd { Buffer, Wreck };

    std::vector<Crossing> crossings;
    std::vector<PassingTrain> passingTrains;
    std::vector<SingleTrack> singleTracks;
    std::vector<FlyObstacles> flyObstacles;
    std::vector<float> jumps;  // jump places, by distance
    RunOffEnd runOffEnd = RunOffEnd::Buffer;
};

namespace engine {
class JsonFields;
}

// Reads the "traffic" object of a level layout into `out`; places must lie on a
// route of `routeLength` metres. Errors go into `fields` (naming the field).
void readTrafficLayout(const nlohmann::json& node, engine::JsonFields& fields, const std::string& label,
                       std::string& error, float routeLength, TrafficLayout& out);
