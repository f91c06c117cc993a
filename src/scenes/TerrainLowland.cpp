#include "scenes/TerrainLowland.h"

#include <utility>
#include <vector>

namespace {

struct FlatMesh {
    glm::u8vec4 colour;
    std::vector<engine::Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        if (glm::cross(b - a, c - a).y < 0.0f) std::swap(b, c);  // facing up
        for (const glm::vec3& p : {a, b, c}) {
            indices.push_back(static_cast<std::uint32_t>(vertices.size()));
            vertices.push_back({p, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec2(p.x, p.z) * 0.1f, colour});
        }
    }

    // The band between two rows of points on parallel lines, each row in order from
    // the same end. Every point is a corner of the band, so an edge it shares with a
    // neighbour is split where the neighbour's is.
    void zip(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
        auto along = [](const std::vector<glm::vec3>& row, std::size_t k) {
            const glm::vec3 span = row.back() - row.front();
            return glm::dot(row[k] - row.front(), span) / glm::dot(span, span);
        };
        std::size_t i = 0, j = 0;
        while (i + 1 < a.size() || j + 1 < b.size()) {
            if (j + 1 >= b.size() || (i + 1 < a.size() && along(a, i + 1) <= along(b, j + 1))) {
                triangle(a[i], b[j], a[i + 1]);
                ++i;
            } else {
                triangle(a[i], b[j], b[j + 1]);
                ++j;
            }
        }
    }
};

}  // namespace

engine::Mesh lowlandAround(const LandGrid& grid, glm::vec2 lo, glm::vec2 hi, glm::u8vec4 colour) {
    FlatMesh out{colour, {}, {}};
    // A grid corner the lowland must have: one on a tile's edge, or at the grid's side.
    auto needed = [&](int i, int j) {
        return i == 0 || i == grid.nx || grid.coveredAt(i - 1, j - 1) || grid.coveredAt(i, j - 1) ||
               grid.coveredAt(i - 1, j) || grid.coveredAt(i, j);
    };
    auto row = [&](int j, int from, int to) {
        std::vector<glm::vec3> points;
        for (int i = from; i <= to; ++i)
            if (i == from || i == to || needed(i, j)) points.push_back(grid.corner(i, j));
        return points;
    };
    // Inside the grid: each run of cells no tile covers, row by row.
    for (int j = 0; j < grid.nz; ++j)
        for (int i = 0; i < grid.nx;) {
            if (grid.coveredAt(i, j)) {
                ++i;
                continue;
            }
            int end = i;
            while (end < grid.nx && !grid.coveredAt(end, j)) ++end;
            out.zip(row(j, i, end), row(j + 1, i, end));
            i = end;
        }
    // Round the grid: a frame of four bands out to (lo, hi), mitred at the corners.
    if (grid.nx > 0 && grid.nz > 0) {
        const float y = Terrain::kFarLevel;
        const glm::vec2 inLo(grid.corner(0, 0).x, grid.corner(0, 0).z);
        const glm::vec2 inHi(grid.corner(grid.nx, grid.nz).x, grid.corner(grid.nx, grid.nz).z);
        lo = glm::min(lo, inLo - glm::vec2(Terrain::kCell));
        hi = glm::max(hi, inHi + glm::vec2(Terrain::kCell));
        const glm::vec3 o00(lo.x, y, lo.y), o10(hi.x, y, lo.y), o01(lo.x, y, hi.y), o11(hi.x, y, hi.y);
        std::vector<glm::vec3> left, right;
        for (int j = 0; j <= grid.nz; ++j) {
            left.push_back(grid.corner(0, j));
            right.push_back(grid.corner(grid.nx, j));
        }
        out.zip({o00, o10}, row(0, 0, grid.nx));
        out.zip({o01, o11}, row(grid.nz, 0, grid.nx));
        out.zip({o00, o01}, left);
        out.zip({o10, o11}, right);
    }
    return engine::Mesh(std::move(out.vertices), std::move(out.indices), "Lowland");
}
