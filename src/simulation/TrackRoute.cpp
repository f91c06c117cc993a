/*
 * Turns a chain of straights and curves into a centre line that gives a pose for any distance. The
 * TrackPath constructor walks the chain once and stores where each segment starts; at then finds
 * the segment for a distance and works out the pose from that start. The methods sample,
 * nearestDistance and bounds all get their points from at, so the arc geometry in the constructor
 * and in at must stay in step.
 */
#include "simulation/TrackRoute.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

namespace {

glm::vec3 headingVector(float degrees) {
    const float r = glm::radians(degrees);
    return {std::sin(r), 0.0f, std::cos(r)};
}

}  // namespace

float TrackSegment::arcLength() const {
    return kind == Kind::Straight ? length : radius * glm::radians(std::abs(angle));
}

float TrackRoute::totalLength() const {
    float sum = 0.0f;
    for (auto& s : segments) sum += s.arcLength();
    return sum;
}

TrackPath::TrackPath(TrackRoute route) : route_(std::move(route)) {
    glm::vec3 p = route_.start;
    float heading = route_.heading;
    float distance = 0.0f;
    for (auto& s : route_.segments) {
        // Pushed before p, heading and distance move on, so starts_[i] is the start of
        // segments[i].
        starts_.push_back({p, heading, distance});
        const float len = s.arcLength();
        if (s.kind == TrackSegment::Kind::Straight) {
            p += headingVector(heading) * len;
        } else {
            // A left turn (positive angle) has its centre on the left of the start.
            const float sign = s.angle >= 0.0f ? 1.0f : -1.0f;
            const glm::vec3 left = -rightOf(headingVector(heading));
            const glm::vec3 centre = p + left * s.radius * sign;
            // Example: from the origin at heading 0, radius 100 and angle 90 put the centre at
            // (-100, 0, 0), the end heading at -90 and the end at (-100, 0, 100).
            const float endHeading = heading - s.angle;  // heading grows clockwise seen from above
            p = centre - (-rightOf(headingVector(endHeading))) * s.radius * sign;
            heading = endHeading;
        }
        distance += len;
    }
    length_ = distance;
}

TrackPoint TrackPath::at(float distance) const {
    TrackPoint out;
    if (route_.segments.empty()) {
        out.position = route_.start;
        out.heading = route_.heading;
        out.tangent = headingVector(route_.heading);
        return out;
    }
    distance = std::clamp(distance, 0.0f, length_);
    // Finds the last segment that starts at or before `distance`, so a joint belongs to the
    // segment after it and the route's end to the last one.
    std::size_t i = 0;
    while (i + 1 < starts_.size() && starts_[i + 1].distance <= distance) ++i;
    const TrackSegment& s = route_.segments[i];
    const SegmentStart& st = starts_[i];
    const float along = distance - st.distance;
    out.distance = distance;
    out.segment = i;
    out.bridge = s.bridge;
    if (s.kind == TrackSegment::Kind::Straight) {
        out.heading = st.heading;
        out.position = st.position + headingVector(st.heading) * along;
    } else {
        const float sign = s.angle >= 0.0f ? 1.0f : -1.0f;
        const glm::vec3 left = -rightOf(headingVector(st.heading));
        const glm::vec3 centre = st.position + left * s.radius * sign;
        const float turned = glm::degrees(along / s.radius) * sign;
        out.heading = st.heading - turned;
        out.position = centre - (-rightOf(headingVector(out.heading))) * s.radius * sign;
    }
    out.tangent = headingVector(out.heading);
    return out;
}

std::vector<TrackPoint> TrackPath::sample(float spacing) const {
    std::vector<TrackPoint> out;
    if (spacing <= 0.0f) spacing = 1.0f;
    for (std::size_t i = 0; i < route_.segments.size(); ++i) {
        const float begin = starts_[i].distance;
        const float len = route_.segments[i].arcLength();
        // Rounded up so the gap stays within `spacing`: 10 m at spacing 3 gives 4 steps of 2.5 m.
        // A segment's end is left to the next segment's first point, or to `last`.
        const int steps = std::max(1, static_cast<int>(std::ceil(len / spacing)));
        for (int k = 0; k < steps; ++k) out.push_back(at(begin + len * static_cast<float>(k) / static_cast<float>(steps)));
    }
    TrackPoint last = at(length_);
    if (!route_.segments.empty()) last.segment = route_.segments.size() - 1;
    out.push_back(last);
    return out;
}

float TrackPath::nearestDistance(const glm::vec3& position, float* lateralOffset) const {
    const auto samples = sample(2.0f);
    float best = 0.0f, bestD2 = std::numeric_limits<float>::max();
    for (auto& s : samples) {
        const glm::vec3 d = s.position - position;
        // Height is left out, so a position above the line still finds the point beneath it.
        const float d2 = d.x * d.x + d.z * d.z;
        if (d2 < bestD2) {
            bestD2 = d2;
            best = s.distance;
        }
    }
    // Refine by projecting onto the local tangent a few times.
    for (int i = 0; i < 4; ++i) {
        // One step is exact on a straight; on a curve the tangent leaves the arc, so more are
        // needed.
        const TrackPoint p = at(best);
        const glm::vec3 d = position - p.position;
        best = std::clamp(best + glm::dot(glm::vec3(d.x, 0, d.z), p.tangent), 0.0f, length_);
    }
    if (lateralOffset) {
        // Taken at the refined point; positive is to the right of the driving direction.
        const TrackPoint p = at(best);
        *lateralOffset = glm::dot(position - p.position, rightOf(p.tangent));
    }
    return best;
}

float TrackPath::tightestRadius() const {
    float r = std::numeric_limits<float>::infinity();
    for (auto& s : route_.segments)
        if (s.kind == TrackSegment::Kind::Curve) r = std::min(r, s.radius);
    return r;
}

std::pair<glm::vec3, glm::vec3> TrackPath::bounds() const {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    // An arc can bulge past the box between two points, by about 0.5 m at radius 100.
    for (auto& p : sample(20.0f)) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    return {lo, hi};
}
