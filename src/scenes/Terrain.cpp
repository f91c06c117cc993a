#include "scenes/Terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/MeshBuilders.h"
#include "scenes/SolidBatch.h"
#include "scenes/ThemeStyle.h"

namespace {

float smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Value noise on a lattice, smoothly interpolated: rolling land, the same every run.
float lattice(int x, int y, float seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed * 1000.0f) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f * 2.0f - 1.0f;
}

float noise(glm::vec2 p, float seed) {
    const glm::vec2 f = glm::floor(p);
    const glm::vec2 t = p - f;
    const glm::vec2 u = t * t * (3.0f - 2.0f * t);
    const int x = static_cast<int>(f.x), y = static_cast<int>(f.y);
    const float a = lattice(x, y, seed), b = lattice(x + 1, y, seed);
    const float c = lattice(x, y + 1, seed), d = lattice(x + 1, y + 1, seed);
    return glm::mix(glm::mix(a, b, u.x), glm::mix(c, d, u.x), u.y);
}


}  // namespace

Terrain::Terrain(const LevelLayout& layout, const TrackPath& path, const SceneryPlan& plan, int theme)
    : plan_(plan) {
    for (const TrackPoint& p : path.sample(5.0f)) line_.push_back({p.position.x, p.position.z, p.distance});
    for (const auto& c : layout.crossings) {
        const TrackPoint p = path.at(c.at);
        const glm::vec3 across = TrackPath::rightOf(p.tangent);
        roads_.push_back({p.position.x, p.position.z, across.x, across.z});
    }
    for (const auto& town : plan.towns) {
        const TrackPoint p = path.at(town.at);
        towns_.push_back({p.position.x, p.position.z});
    }
    const auto [lo, hi] = path.bounds();
    lo_ = glm::vec2(lo.x, lo.z) - glm::vec2(kReach);
    hi_ = glm::vec2(hi.x, hi.z) + glm::vec2(kReach);
    amplitude_ = ThemeStyle::of(theme).hillHeight;
    seed_ = static_cast<float>(layout.level);
    if (!line_.empty()) addBoxes(0, static_cast<std::uint32_t>(line_.size()));
}

std::uint32_t Terrain::addBoxes(std::uint32_t begin, std::uint32_t end) {
    constexpr std::uint32_t kLeafSamples = 8;
    const auto index = static_cast<std::uint32_t>(boxes_.size());
    LineBox box;
    box.lo = box.hi = glm::vec2(line_[begin]);
    for (std::uint32_t i = begin; i < end; ++i) {
        box.lo = glm::min(box.lo, glm::vec2(line_[i]));
        box.hi = glm::max(box.hi, glm::vec2(line_[i]));
    }
    box.begin = begin;
    box.end = end;
    boxes_.push_back(box);
    if (end - begin > kLeafSamples) {
        const std::uint32_t mid = begin + (end - begin) / 2;
        const std::uint32_t left = addBoxes(begin, mid);
        const std::uint32_t right = addBoxes(mid, end);
        boxes_[index].left = left;
        boxes_[index].right = right;
    }
    return index;
}

std::size_t Terrain::nearestSample(glm::vec2 at, float& squared) const {
    squared = std::numeric_limits<float>::max();
    std::size_t nearest = 0;
    if (boxes_.empty()) return nearest;
    // The squared distance from `at` to a box: never more than to any sample in it.
    auto reach = [at](const LineBox& b) {
        const float dx = std::max({b.lo.x - at.x, at.x - b.hi.x, 0.0f});
        const float dy = std::max({b.lo.y - at.y, at.y - b.hi.y, 0.0f});
        return dx * dx + dy * dy;
    };
    std::uint32_t stack[64];  // a depth-first walk keeps one entry a level, plus one
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const LineBox& b = boxes_[stack[--top]];
        // The margin keeps rounding from ever passing over a box with an equal sample.
        if (reach(b) > squared * 1.0001f) continue;
        if (b.left == 0) {
            for (std::size_t i = b.begin; i < b.end; ++i) {
                const float d = (line_[i].x - at.x) * (line_[i].x - at.x) + (line_[i].y - at.y) * (line_[i].y - at.y);
                if (d < squared || (d == squared && i < nearest)) squared = d, nearest = i;
            }
            continue;
        }
        // The nearer box goes on top, so it is searched first and the other often skipped.
        const bool leftFirst = reach(boxes_[b.left]) <= reach(boxes_[b.right]);
        stack[top++] = leftFirst ? b.right : b.left;
        stack[top++] = leftFirst ? b.left : b.right;
    }
    return nearest;
}

void Terrain::nearestLine(glm::vec2 at, float& lateral, float& along) const {
    float best = 0.0f;
    const std::size_t nearest = nearestSample(at, best);
    lateral = std::sqrt(best);
    along = line_.empty() ? 0.0f : line_[nearest].z;
    // Onto the pieces either side of the nearest sample, for the exact place.
    for (std::size_t i = nearest > 0 ? nearest - 1 : 0; i + 1 < line_.size() && i <= nearest; ++i) {
        const glm::vec2 a(line_[i].x, line_[i].y), b(line_[i + 1].x, line_[i + 1].y);
        const glm::vec2 ab = b - a;
        const float t = std::clamp(glm::dot(at - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        const float d = glm::length(at - (a + ab * t));
        if (d < lateral) lateral = d, along = glm::mix(line_[i].z, line_[i + 1].z, t);
    }
}

float Terrain::hills(glm::vec2 at) const {
    const float n = 0.6f * noise(at / 230.0f, seed_) + 0.3f * noise(at / 90.0f, seed_ + 7.0f) +
                    0.1f * noise(at / 35.0f, seed_ + 13.0f);
    // More hills than hollows: the line runs through cuttings more than on banks.
    return amplitude_ * (n + 0.25f);
}

float Terrain::height(glm::vec2 at) const {
    float lateral = 0.0f, along = 0.0f;
    nearestLine(at, lateral, along);
    return height(at, lateral, along);
}

float Terrain::height(glm::vec2 at, float lateral, float along) const {
    // Flat beside the line, rising (or falling) to the land beyond: cuttings and banks.
    float weight = smooth(kFlatBeside, kFlatBeside + 26.0f, lateral);
    for (const glm::vec4& road : roads_) {  // the crossing roads run level to the line
        const glm::vec2 d = at - glm::vec2(road.x, road.y);
        const glm::vec2 dir(road.z, road.w);
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        if (std::abs(glm::dot(d, dir)) < 320.0f) weight = std::min(weight, smooth(7.0f, 24.0f, across));
    }
    for (const glm::vec2& town : towns_)  // and so does the ground the towns stand on
        weight = std::min(weight, 0.15f + 0.85f * smooth(70.0f, 120.0f, glm::length(at - town)));
    float h = kTrackLevel + weight * hills(at);

    for (const auto& t : plan_.tunnels) {
        // A hill over the line: full height from one portal to the other, falling away
        // to the sides and, past the portals, into cuttings that lead up to them.
        const float inside = smooth(t.from, t.from + kCell, along) * (1.0f - smooth(t.to - kCell, t.to, along));
        const float around = smooth(t.from - 70.0f, t.from, along) * (1.0f - smooth(t.to, t.to + 70.0f, along));
        const float shoulder = 1.0f - smooth(14.0f, 95.0f, lateral);
        const float hill = kTunnelHill * shoulder * std::max(inside, around * weight);
        h = std::max(h, kTrackLevel + hill);
    }
    for (const auto& r : plan_.rivers) {
        const glm::vec2 d = at - r.centre;
        const float run = glm::dot(d, r.direction);
        if (run < -r.reachBack - 40.0f || run > r.reachAhead + 40.0f) continue;
        const float across = std::abs(d.x * r.direction.y - d.y * r.direction.x);
        const float bank = smooth(SceneryPlan::kRiverHalfWidth, SceneryPlan::kRiverHalfWidth + SceneryPlan::kBankWidth, across);
        const float ends = smooth(r.reachAhead, r.reachAhead + 40.0f, run) + (1.0f - smooth(-r.reachBack - 40.0f, -r.reachBack, run));
        h = glm::mix(kRiverBed, h, std::clamp(bank + ends, 0.0f, 1.0f));
    }
    // Far from the line the land settles to the lowland's level.
    return glm::mix(h, kFarLevel, smooth(kReach - 70.0f, kReach, lateral));
}

glm::vec3 LandGrid::corner(int i, int j) const {
    return {origin.x + static_cast<float>(i) * Terrain::kCell, heights[static_cast<std::size_t>(j * (nx + 1) + i)],
            origin.y + static_cast<float>(j) * Terrain::kCell};
}

LandGrid Terrain::grid() const {
    LandGrid g;
    g.origin = lo_;
    g.nx = static_cast<int>(std::ceil((hi_.x - lo_.x) / kCell));
    g.nz = static_cast<int>(std::ceil((hi_.y - lo_.y) / kCell));
    const int nx = g.nx, nz = g.nz;
    g.heights.resize(static_cast<std::size_t>((nx + 1) * (nz + 1)));
    std::vector<char> near(g.heights.size());
    for (int j = 0; j <= nz; ++j)
        for (int i = 0; i <= nx; ++i) {
            const glm::vec2 p = lo_ + glm::vec2(i, j) * kCell;
            float lateral = 0.0f, along = 0.0f;
            nearestLine(p, lateral, along);
            const std::size_t k = static_cast<std::size_t>(j * (nx + 1) + i);
            near[k] = lateral < kReach + kCell;
            g.heights[k] = near[k] ? height(p, lateral, along) : kFarLevel;
        }
    // A cell is land when any of its corners is near the line; the rest is lowland.
    g.covered.resize(static_cast<std::size_t>(nx * nz));
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            const std::size_t k = static_cast<std::size_t>(j * (nx + 1) + i), row = static_cast<std::size_t>(nx) + 1;
            g.covered[static_cast<std::size_t>(j * nx + i)] = near[k] || near[k + 1] || near[k + row] || near[k + row + 1];
        }
    return g;
}

std::vector<engine::Mesh> Terrain::tiles(const ThemeStyle& style, const LandGrid& grid) const {
    const int nx = grid.nx, nz = grid.nz;
    auto at = [&](int i, int j) { return grid.corner(i, j); };
    // Colour by what the land is: low ground, high ground, steep banks of rock or earth.
    auto colourOf = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
        const glm::vec3 n = glm::normalize(glm::cross(c - a, b - a));
        const float y = (a.y + b.y + c.y) / 3.0f;
        glm::vec3 colour = glm::mix(style.ground, style.groundHigh, smooth(1.0f, 9.0f, y));
        if (y < kWaterLevel + 1.2f) colour = glm::mix(colour, style.riverBank, smooth(kWaterLevel + 1.2f, kWaterLevel, y));
        colour = glm::mix(colour, style.rock, smooth(0.72f, 0.5f, std::abs(n.y)));
        // A little variety from face to face, as low-poly land has.
        const float jitter = 0.94f + 0.06f * lattice(static_cast<int>(a.x * 0.37f), static_cast<int>(a.z * 0.41f), 3.0f);
        return vertexColour(colour * jitter);
    };
    // Over a bore the land is left open (the tunnel's own roof and portals close it):
    // a slope from the line up to the hill would run through the bore's mouth.
    auto overTunnel = [&](const glm::vec3& centre) {
        if (plan_.tunnels.empty()) return false;
        float lateral = 0.0f, along = 0.0f;
        nearestLine({centre.x, centre.z}, lateral, along);
        for (const auto& t : plan_.tunnels)
            if (lateral < kTunnelOpen && along > t.from - kCell && along < t.to + kCell) return true;
        return false;
    };
    constexpr int kTileCells = 16;
    std::vector<engine::Mesh> out;
    for (int tj = 0; tj < nz; tj += kTileCells)
        for (int ti = 0; ti < nx; ti += kTileCells) {
            std::vector<engine::Vertex> vertices;
            std::vector<std::uint32_t> indices;
            auto triangle = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
                const glm::u8vec4 colour = colourOf(a, b, c);
                const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
                for (const glm::vec3& p : {a, b, c}) {
                    indices.push_back(static_cast<std::uint32_t>(vertices.size()));
                    vertices.push_back({p, n, glm::vec2(p.x, p.z) * 0.1f, colour});
                }
            };
            for (int j = tj; j < std::min(nz, tj + kTileCells); ++j)
                for (int i = ti; i < std::min(nx, ti + kTileCells); ++i) {
                    if (!grid.coveredAt(i, j)) continue;
                    const glm::vec3 a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
                    if (overTunnel((a + d) * 0.5f)) continue;
                    // Faces up: (a, c, b) turns the way the renderer takes as the front.
                    triangle(a, c, b);
                    triangle(b, c, d);
                }
            if (!indices.empty()) out.emplace_back(std::move(vertices), std::move(indices), "Land");
        }
    return out;
}
