/*
 * Generates meshes in code: basic solids, a grid, a profile swept along a path, and copies of
 * existing meshes filtered, moved, joined or repeated. The solids and the sweep collect vertices
 * and indices in a Builder, whose done() hands them to a Mesh that checks them. Path functions
 * first drop repeated points, so that segment directions can be computed without dividing by zero.
 * transformed() and repeatAlong() both end in merge(), which applies the matrices. Front faces are
 * wound counter-clockwise throughout.
 */
#include "engine/render/MeshBuilders.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::meshes {

namespace {

// Collects one mesh in a single colour. Faces do not share vertices with their neighbours, which
// gives each its own flat normal and its own UVs.
struct Builder {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> i;
    glm::u8vec4 colour;

    std::uint32_t add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        v.push_back(Vertex{p, n, uv, colour});
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    // Quad a-b-c-d counter-clockwise seen from the front, one face normal.
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
              glm::vec2 ud) {
        const glm::vec3 n = faceNormal(a, b, c);
        const auto ia = add(a, n, ua), ib = add(b, n, ub), ic = add(c, n, uc), id = add(d, n, ud);
        // Two triangles share the diagonal a-c, so the four points should lie in one plane and
        // form a convex outline.
        i.insert(i.end(), {ia, ib, ic, ia, ic, id});
    }
    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc) {
        const glm::vec3 n = faceNormal(a, b, c);
        const auto ia = add(a, n, ua), ib = add(b, n, ub), ic = add(c, n, uc);
        i.insert(i.end(), {ia, ib, ic});
    }
    static glm::vec3 faceNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // A face with no area has no direction; pointing it up avoids a division by zero.
        return len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    // The vectors are moved out, so the builder is spent after this call.
    Mesh done(const char* name) { return Mesh(std::move(v), std::move(i), name); }
};

// Drops points that lie within 1e-5 of the last one kept. Only neighbours are compared, so a loop
// may still end where it began.
std::vector<glm::vec3> distinctPoints(std::span<const glm::vec3> path) {
    std::vector<glm::vec3> out;
    for (const auto& p : path)
        if (out.empty() || glm::distance(out.back(), p) > 1e-5f) out.push_back(p);
    return out;
}

// Placement frame along a path at one point: right, up, tangent.
struct Frame {
    glm::vec3 right, up, tangent;
};

// Expects a unit tangent. With up +Y and tangent +Z, right comes out as +X, and the second cross
// product gives an up square to both even on a slope.
Frame frameFor(glm::vec3 tangent, glm::vec3 worldUp) {
    glm::vec3 right = glm::cross(worldUp, tangent);
    if (glm::length(right) < 1e-6f) right = glm::vec3(1.0f, 0.0f, 0.0f);  // path straight up
    right = glm::normalize(right);
    return Frame{right, glm::normalize(glm::cross(tangent, right)), tangent};
}

}  // namespace

Mesh box(glm::vec3 size, glm::u8vec4 colour) {
    Builder b{{}, {}, colour};
    const glm::vec3 h = size * 0.5f;
    const glm::vec2 u0(0, 0), u1(1, 0), u2(1, 1), u3(0, 1);
    // Takes corner signs and scales them by the half size: for size (2, 4, 6), P(1, -1, 1) is (1,
    // -2, 3).
    auto P = [&](float x, float y, float z) { return glm::vec3(x * h.x, y * h.y, z * h.z); };
    b.quad(P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), u0, u1, u2, u3);      // +Z
    b.quad(P(1, -1, -1), P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), u0, u1, u2, u3);  // -Z
    b.quad(P(1, -1, 1), P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), u0, u1, u2, u3);      // +X
    b.quad(P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), u0, u1, u2, u3);  // -X
    b.quad(P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), P(-1, 1, -1), u0, u1, u2, u3);      // +Y
    b.quad(P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), u0, u1, u2, u3);  // -Y
    return b.done("Box");
}

Mesh cylinder(float radius, float height, int segments, float topRadius, glm::u8vec4 colour) {
    Builder b{{}, {}, colour};
    segments = std::max(segments, 3);
    // A negative top radius means a straight cylinder; 0 makes a cone.
    if (topRadius < 0.0f) topRadius = radius;
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    auto ring = [&](float r, float y, int k) {
        // The modulo brings the last step back to exactly the first point, so rounding cannot open
        // a crack at the seam. k = 0 lies on +Z and the angle grows towards +X.
        const float a = glm::two_pi<float>() * static_cast<float>(k % segments) / static_cast<float>(segments);
        return glm::vec3(std::sin(a) * r, y, std::cos(a) * r);
    };
    for (int k = 0; k < segments; ++k) {
        // Here k + 1 is not wrapped: with 4 segments the last side runs from u = 0.75 to 1, not
        // back to 0.
        const float ua = static_cast<float>(k) / segments, ub = static_cast<float>(k + 1) / segments;
        // A cone's sides are triangles, since quads would collapse at the tip. The tip's u lies
        // midway between its two base corners.
        if (topRadius > 0.0f)
            b.quad(ring(radius, y0, k), ring(radius, y0, k + 1), ring(topRadius, y1, k + 1), ring(topRadius, y1, k),
                   {ua, 0}, {ub, 0}, {ub, 1}, {ua, 1});
        else
            b.triangle(ring(radius, y0, k), ring(radius, y0, k + 1), glm::vec3(0, y1, 0), {ua, 0}, {ub, 0},
                       {(ua + ub) * 0.5f, 1});
    }
    // Caps have their own vertices because their normals differ from the sides'. The UVs divide by
    // the radius, hence the checks before the calls below.
    auto cap = [&](float r, float y, bool top) {
        const glm::vec3 n(0, top ? 1.0f : -1.0f, 0);
        const auto centre = b.add(glm::vec3(0, y, 0), n, {0.5f, 0.5f});
        std::vector<std::uint32_t> rim;
        for (int k = 0; k < segments; ++k) {
            const glm::vec3 p = ring(r, y, k);
            rim.push_back(b.add(p, n, {0.5f + p.x / (2 * r), 0.5f + p.z / (2 * r)}));
        }
        for (int k = 0; k < segments; ++k) {
            const auto a = rim[k], c = rim[(k + 1) % segments];
            // From +Z towards +X is counter-clockwise seen from above, so the top takes the rim in
            // order and the bottom in reverse.
            if (top)
                b.i.insert(b.i.end(), {centre, a, c});
            else
                b.i.insert(b.i.end(), {centre, c, a});
        }
    };
    if (radius > 0.0f) cap(radius, y0, false);
    if (topRadius > 0.0f) cap(topRadius, y1, true);
    return b.done("Cylinder");
}

Mesh sphere(float radius, int segments, int rings, glm::u8vec4 colour) {
    Builder b{{}, {}, colour};
    segments = std::max(segments, 3);
    // At least two rings keep the top and bottom rows apart; with exactly two there are no quads
    // between them.
    rings = std::max(rings, 2);
    auto P = [&](int ring, int seg) {
        // Ring 0 is the top pole and ring `rings` the bottom one. The segment wraps as in the
        // cylinder, while UV leaves it unwrapped so the last column ends at u = 1.
        const float theta = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        const float phi = glm::two_pi<float>() * static_cast<float>(seg % segments) / static_cast<float>(segments);
        return glm::vec3(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)) * radius;
    };
    auto UV = [&](int ring, int seg) {
        return glm::vec2(static_cast<float>(seg) / segments, 1.0f - static_cast<float>(ring) / rings);
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // At a pole one side of the quad shrinks to a point, so these rows use a single
            // triangle per segment.
            if (r == 0)
                b.triangle(P(0, s), P(1, s), P(1, s + 1), UV(0, s), UV(1, s), UV(1, s + 1));
            else if (r == rings - 1)
                b.triangle(P(r, s), P(r + 1, s), P(r, s + 1), UV(r, s), UV(r + 1, s), UV(r, s + 1));
            else
                b.quad(P(r, s), P(r + 1, s), P(r + 1, s + 1), P(r, s + 1), UV(r, s), UV(r + 1, s), UV(r + 1, s + 1),
                       UV(r, s + 1));
        }
    return b.done("Sphere");
}

Mesh plane(glm::vec2 size, int divisionsX, int divisionsZ, glm::vec2 uvRepeat, glm::u8vec4 colour) {
    Builder b{{}, {}, colour};
    divisionsX = std::max(divisionsX, 1);
    divisionsZ = std::max(divisionsZ, 1);
    for (int z = 0; z <= divisionsZ; ++z)
        for (int x = 0; x <= divisionsX; ++x) {
            const float fx = static_cast<float>(x) / divisionsX, fz = static_cast<float>(z) / divisionsZ;
            // Row 0 lies on the +Z edge and later rows move towards -Z, so v grows away from +Z.
            // The flat grid can share its vertices between cells.
            b.add(glm::vec3((fx - 0.5f) * size.x, 0.0f, (0.5f - fz) * size.y), glm::vec3(0, 1, 0),
                  glm::vec2(fx, fz) * uvRepeat);
        }
    const auto row = static_cast<std::uint32_t>(divisionsX + 1);
    for (int z = 0; z < divisionsZ; ++z)
        for (int x = 0; x < divisionsX; ++x) {
            // With 4 divisions a row has 5 vertices, so cell x = 1, z = 2 has a = 11 and c = 16,
            // giving triangles 11-12-17 and 11-17-16.
            const std::uint32_t a = z * row + x, c = a + row;  // c is one row further (-Z)
            b.i.insert(b.i.end(), {a, a + 1, c + 1, a, c + 1, c});
        }
    return b.done("Plane");
}

// Tests each triangle by the normal its winding gives, not the stored vertex normals, and drops
// those with no area. The source must still hold its CPU geometry, or the result is empty.
Mesh keepFaces(const Mesh& mesh, const std::function<bool(const glm::vec3& normal)>& keep) {
    const auto& src = mesh.vertices();
    const auto& idx = mesh.indices();
    constexpr std::uint32_t kUnused = ~0u;
    std::vector<std::uint32_t> remap(src.size(), kUnused);
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const glm::vec3 a = src[idx[t]].position, b = src[idx[t + 1]].position, c = src[idx[t + 2]].position;
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (len <= 1e-12f || !keep(n / len)) continue;
        for (std::size_t k = t; k < t + 3; ++k) {
            std::uint32_t& to = remap[idx[k]];
            // A vertex is copied the first time a kept triangle uses it and looked up after that,
            // so shared vertices stay shared and unused ones are left behind.
            if (to == kUnused) {
                to = static_cast<std::uint32_t>(vertices.size());
                vertices.push_back(src[idx[k]]);
            }
            indices.push_back(to);
        }
    }
    return Mesh(std::move(vertices), std::move(indices), mesh.name());
}

std::vector<glm::vec3> simplify(std::span<const glm::vec3> rawPath, float tolerance) {
    const auto path = distinctPoints(rawPath);
    if (path.size() <= 2) return path;
    // Douglas-Peucker: keep the point furthest from the chord while it is too far.
    std::vector<bool> kept(path.size(), false);
    // The end points are always kept, so the simplified path starts and finishes where the
    // original did.
    kept.front() = kept.back() = true;
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, path.size() - 1}};
    while (!spans.empty()) {
        // The pair is copied out before pop_back() destroys it. The explicit stack replaces
        // recursion, so a long path cannot exhaust the call stack.
        const auto [first, last] = spans.back();
        spans.pop_back();
        const glm::vec3 a = path[first], chord = path[last] - a;
        const float chordLength2 = glm::dot(chord, chord);
        // Starting at the tolerance means only points beyond it can win; worstAt still at first
        // means the span is straight enough. With tolerance 0.1, a point 0.05 off the chord goes
        // and one 0.2 off stays.
        float worst = tolerance;
        std::size_t worstAt = first;
        for (std::size_t k = first + 1; k < last; ++k) {
            // Clamping measures to the segment, not to its endless line. In a closed loop the
            // chord has no length, and distances are taken from its start.
            const float t = chordLength2 > 0.0f ? std::clamp(glm::dot(path[k] - a, chord) / chordLength2, 0.0f, 1.0f)
                                                : 0.0f;
            const float off = glm::distance(path[k], a + chord * t);
            if (off > worst) {
                worst = off;
                worstAt = k;
            }
        }
        if (worstAt == first) continue;
        kept[worstAt] = true;
        spans.push_back({first, worstAt});
        spans.push_back({worstAt, last});
    }
    std::vector<glm::vec3> out;
    for (std::size_t k = 0; k < path.size(); ++k)
        if (kept[k]) out.push_back(path[k]);
    return out;
}

float pathLength(std::span<const glm::vec3> path) {
    float len = 0.0f;
    for (std::size_t k = 1; k < path.size(); ++k) len += glm::distance(path[k - 1], path[k]);
    return len;
}

// Sweeps the profile along the path, its x going right and its y up. Fewer than two distinct path
// points or two profile points give an empty mesh.
Mesh extrude(std::span<const glm::vec2> profile, std::span<const glm::vec3> rawPath, const ExtrudeOptions& o) {
    Builder b{{}, {}, o.colour};
    const auto path = distinctPoints(rawPath);
    if (path.size() < 2 || profile.size() < 2) return b.done("Extrusion");
    const std::size_t n = path.size();

    // Frames at the path points, with the mitre stretch of the profile's x at joints.
    std::vector<Frame> frames(n);
    std::vector<float> stretch(n, 1.0f);
    for (std::size_t k = 0; k < n; ++k) {
        // At the ends one of these is zero, so the sum below is simply the direction of the one
        // segment there; at a joint it bisects the two.
        const glm::vec3 in = k > 0 ? glm::normalize(path[k] - path[k - 1]) : glm::vec3(0.0f);
        const glm::vec3 out = k + 1 < n ? glm::normalize(path[k + 1] - path[k]) : glm::vec3(0.0f);
        glm::vec3 t = in + out;
        if (glm::length(t) < 1e-6f) t = out != glm::vec3(0.0f) ? out : in;  // a full turn back
        frames[k] = frameFor(glm::normalize(t), o.up);
        if (k > 0 && k + 1 < n) {
            const Frame segment = frameFor(out, o.up);
            // Widening keeps the sweep's width through a bend: at a right angle on level ground
            // the dot product is 0.707 and the stretch 1.414. The floor of 0.25 limits it to 4
            // times, so a sharp bend does not shoot out a spike.
            stretch[k] = 1.0f / std::max(glm::dot(frames[k].right, segment.right), 0.25f);
        }
    }
    auto at = [&](std::size_t k, glm::vec2 q) {
        return path[k] + frames[k].right * (q.x * stretch[k]) + frames[k].up * q.y;
    };

    // Running length round the profile, with the closing edge as the last entry: a unit square
    // gives 0, 1, 2, 3, 4. It supplies u, so the texture is not squeezed on short edges.
    std::vector<float> across(profile.size() + 1, 0.0f);
    for (std::size_t p = 1; p <= profile.size(); ++p)
        across[p] = across[p - 1] + glm::distance(profile[p - 1], profile[p % profile.size()]);
    const std::size_t edges = o.closedProfile ? profile.size() : profile.size() - 1;

    float along = 0.0f;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        // v follows the distance travelled, so the texture runs on across joints.
        const float next = along + glm::distance(path[k], path[k + 1]);
        for (std::size_t e = 0; e < edges; ++e) {
            // An edge going right faces up, as tangent +Z cross +X is +Y. For outward faces a
            // closed profile must therefore run clockwise, with x to the right and y up.
            const glm::vec2 q0 = profile[e], q1 = profile[(e + 1) % profile.size()];
            const float u0 = across[e] * o.uvPerUnit.x, u1 = across[e + 1] * o.uvPerUnit.x;
            const float v0 = along * o.uvPerUnit.y, v1 = next * o.uvPerUnit.y;
            // a, d, c, b: counter-clockwise seen from the side the profile faces.
            b.quad(at(k, q0), at(k + 1, q0), at(k + 1, q1), at(k, q1), {u0, v0}, {u0, v1}, {u1, v1}, {u1, v0});
        }
        along = next;
    }
    if (o.closedProfile && o.caps && profile.size() >= 3) {
        for (int end = 0; end < 2; ++end) {
            const std::size_t k = end == 0 ? 0 : n - 1;
            const glm::vec3 normal = end == 0 ? -frames[k].tangent : frames[k].tangent;
            std::vector<std::uint32_t> ring;
            // Cap UVs are the raw profile coordinates, without the uvPerUnit scale of the sides.
            for (const auto& q : profile) ring.push_back(b.add(at(k, q), normal, q));
            // The cap is a fan from the first profile point, so the outline must be convex or at
            // least fully visible from that point.
            for (std::size_t p = 1; p + 1 < ring.size(); ++p) {
                // Wound so that the geometric normal agrees with the cap's normal.
                if (end == 0)
                    b.i.insert(b.i.end(), {ring[0], ring[p], ring[p + 1]});
                else
                    b.i.insert(b.i.end(), {ring[0], ring[p + 1], ring[p]});
            }
        }
    }
    return b.done("Extrusion");
}

// A merge of one part, so the result is named "Merged"; vertex colours stay as they were.
Mesh transformed(const Mesh& mesh, const glm::mat4& transform) {
    const MeshPart part{&mesh, transform, std::nullopt};
    return merge(std::span<const MeshPart>(&part, 1));
}

// Joins parts into one mesh, skipping null ones. The parts must still hold their CPU geometry, as
// nothing can be read back from the GPU here.
Mesh merge(std::span<const MeshPart> parts) {
    std::size_t vertexCount = 0, indexCount = 0;
    for (const auto& part : parts)
        if (part.mesh) vertexCount += part.mesh->vertices().size(), indexCount += part.mesh->indices().size();
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(vertexCount);
    indices.reserve(indexCount);
    for (const auto& part : parts) {
        if (!part.mesh) continue;
        // The inverse transpose keeps normals square to their surface under uneven scaling:
        // stretching x by 2 turns (1, 1, 0) into (0.5, 1, 0) before normalising.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        // Indices shift by the vertices already present: after a part with 24, the next part's
        // index 0 becomes 24.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        // Taken by value, so the source mesh is not altered.
        for (Vertex v : part.mesh->vertices()) {
            v.position = glm::vec3(part.transform * glm::vec4(v.position, 1.0f));
            const glm::vec3 n = normalMatrix * v.normal;
            v.normal = glm::length(n) > 1e-12f ? glm::normalize(n) : v.normal;
            if (part.colour) v.colour = *part.colour;
            vertices.push_back(v);
        }
        // A mirroring transform turns the triangles inside out; swap their winding back.
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
        const auto& src = part.mesh->indices();
        for (std::size_t t = 0; t + 2 < src.size(); t += 3) {
            indices.push_back(base + src[t]);
            indices.push_back(base + src[mirrored ? t + 2 : t + 1]);
            indices.push_back(base + src[mirrored ? t + 1 : t + 2]);
        }
    }
    return Mesh(std::move(vertices), std::move(indices), "Merged");
}

// Places copies of the piece with its +Z along the path. A path without two distinct points, or a
// spacing of 0 or less, leaves an empty mesh.
Mesh repeatAlong(const Mesh& piece, std::span<const glm::vec3> rawPath, float spacing, float offset, glm::vec3 up) {
    const auto path = distinctPoints(rawPath);
    std::vector<glm::mat4> placements;
    if (path.size() >= 2 && spacing > 0.0f) {
        float segmentStart = 0.0f;
        // d counts from the start of the whole path, so the spacing carries over corners instead
        // of restarting at each segment.
        float d = std::max(offset, 0.0f);
        for (std::size_t k = 0; k + 1 < path.size(); ++k) {
            const float len = glm::distance(path[k], path[k + 1]);
            const glm::vec3 dir = (path[k + 1] - path[k]) / len;
            const Frame f = frameFor(dir, up);
            // The slack lets a piece land on the far end despite rounding: a straight path 10 long
            // with spacing 2.5 gets pieces at 0, 2.5, 5, 7.5 and 10. One falling on a joint takes
            // the earlier segment's direction, and d has moved on before the next segment begins.
            while (d <= segmentStart + len + 1e-4f) {
                const glm::vec3 p = path[k] + dir * (d - segmentStart);
                glm::mat4 m(1.0f);
                // The columns send the piece's +X to right, +Y to up and +Z to the tangent, a pure
                // rotation, so its size is kept.
                m[0] = glm::vec4(f.right, 0.0f);
                m[1] = glm::vec4(f.up, 0.0f);
                m[2] = glm::vec4(f.tangent, 0.0f);
                m[3] = glm::vec4(p, 1.0f);
                placements.push_back(m);
                d += spacing;
            }
            segmentStart += len;
        }
    }
    std::vector<MeshPart> parts;
    parts.reserve(placements.size());
    for (const auto& m : placements) parts.push_back(MeshPart{&piece, m, std::nullopt});
    // The geometry is copied for each placement: 5 copies of a 24-vertex piece make 120 vertices.
    Mesh out = merge(parts);
    out.setName("Repeated");
    return out;
}

}  // namespace engine::meshes
