#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

// A route as the level data describes it: a start pose and a chain of straights and
// curves. The track is level: the engine body is held at its height while it drives,
// so the ground rises and falls around the track (bridges span the valleys) instead
// of the track climbing.
struct TrackSegment {
    enum class Kind { Straight, Curve };
    Kind kind = Kind::Straight;
    float length = 0.0f;   // straights: metres
    float radius = 0.0f;   // curves: metres, > 0
    float angle = 0.0f;    // curves: degrees, positive turns left (seen from above, driving forward)
    bool bridge = false;   // the track crosses a valley here

    float arcLength() const;
};

struct TrackRoute {
    glm::vec3 start{0.0f};
    float heading = 0.0f;  // degrees about Y; 0 drives towards +Z
    std::vector<TrackSegment> segments;

    float totalLength() const;
};

// A point on the centre line of a route.
struct TrackPoint {
    glm::vec3 position{0.0f};
    glm::vec3 tangent{0.0f, 0.0f, 1.0f};  // unit, the driving direction
    float distance = 0.0f;                // along the route from its start
    float heading = 0.0f;                 // degrees about Y
    bool bridge = false;
    std::size_t segment = 0;
};

// The sampled centre line: exact on straights and arcs at any distance.
class TrackPath {
public:
    explicit TrackPath(TrackRoute route);

    const TrackRoute& route() const { return route_; }
    float length() const { return length_; }
    // Clamped to [0, length()].
    TrackPoint at(float distance) const;
    // Points every `spacing` metres, with the ends of every segment included.
    std::vector<TrackPoint> sample(float spacing) const;
    // The route distance of the centre-line point nearest to `position` (by a search
    // over samples and a local refinement), and how far off the line it lies.
    float nearestDistance(const glm::vec3& position, float* lateralOffset = nullptr) const;
    // The tightest curve radius of the route (infinity when it has no curves).
    float tightestRadius() const;
    // Corners of the box around the centre line (sampled every 20 m).
    std::pair<glm::vec3, glm::vec3> bounds() const;

    // Right-hand side of a direction in the horizontal plane.
    static glm::vec3 rightOf(const glm::vec3& tangent) { return glm::normalize(glm::vec3(tangent.z, 0.0f, -tangent.x)); }

private:
    struct SegmentStart {
        glm::vec3 position;
        float heading;
        float distance;
    };
    TrackRoute route_;
    std::vector<SegmentStart> starts_;
    float length_ = 0.0f;
};
