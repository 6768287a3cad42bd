#include "engine/render/ground_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A column of a model matrix points along one world axis when the other two parts vanish.
bool AlongAxis(float a, float b, float c) {
    const float len = std::fabs(a) + std::fabs(b) + std::fabs(c);
    return len > 0.0f && std::fabs(b) + std::fabs(c) <= 1e-5f * len;
}

void Vertex(ColoredMesh& m, Vector3 p, Vector3 n, Color c) {
    m.vertices.insert(m.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
}

// A quad of four corners in counter-clockwise order seen from the side `n` points to.
void Quad(ColoredMesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n, Color col) {
    const auto first = static_cast<std::uint32_t>(m.vertexCount());
    for (const Vector3& p : {a, b, c, d}) {
        Vertex(m, p, n, col);
    }
    m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Sides(ColoredMesh& m, const GroundBox& b) {
    const Vector3 lo = b.min;
    const Vector3 hi = b.max;
    // Seen from outside each face, its corners run counter-clockwise (the renderer culls the
    // faces turned away).
    Quad(m, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z},
         {1, 0, 0}, b.color);
    Quad(m, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z},
         {-1, 0, 0}, b.color);
    Quad(m, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z},
         {0, 0, 1}, b.color);
    Quad(m, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z},
         {0, 0, -1}, b.color);
}

std::vector<float> Edges(const std::vector<GroundBox>& boxes, float Vector3::*axis) {
    std::vector<float> e;
    for (const GroundBox& b : boxes) {
        e.push_back(b.min.*axis);
        e.push_back(b.max.*axis);
    }
    std::sort(e.begin(), e.end());
    e.erase(std::unique(e.begin(), e.end()), e.end());
    return e;
}

}  // namespace

std::optional<GroundBox> AxisAlignedBox(const Mat4& model, Color color) {
    const auto& m = model.m;
    // The local y axis must stay vertical; x and z may swap places under a quarter turn.
    const bool upright = AlongAxis(m[5], m[4], m[6]);
    const bool xAlong = AlongAxis(m[0], m[1], m[2]) || AlongAxis(m[2], m[0], m[1]);
    const bool zAlong = AlongAxis(m[8], m[9], m[10]) || AlongAxis(m[10], m[8], m[9]);
    if (!upright || !xAlong || !zAlong) {
        return std::nullopt;
    }
    const Vector3 half{0.5f * (std::fabs(m[0]) + std::fabs(m[8])), 0.5f * std::fabs(m[5]),
                       0.5f * (std::fabs(m[2]) + std::fabs(m[10]))};
    const Vector3 centre{m[12], m[13], m[14]};
    return GroundBox{centre - half, centre + half, color};
}

ColoredMesh BuildGroundMesh(const std::vector<GroundBox>& boxes) {
    ColoredMesh mesh;
    const std::vector<float> xs = Edges(boxes, &Vector3::x);
    const std::vector<float> zs = Edges(boxes, &Vector3::z);
    if (xs.size() < 2 || zs.size() < 2) {
        return mesh;
    }
    // Each cell of the grid the edges make is topped by one box (or none); runs of cells along
    // x with the same top become one quad.
    const std::size_t nx = xs.size() - 1;
    std::vector<int> top(nx);
    for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
        const float cz = 0.5f * (zs[j] + zs[j + 1]);
        for (std::size_t i = 0; i < nx; ++i) {
            const float cx = 0.5f * (xs[i] + xs[i + 1]);
            int best = -1;
            for (std::size_t k = 0; k < boxes.size(); ++k) {
                const GroundBox& b = boxes[k];
                if (cx > b.min.x && cx < b.max.x && cz > b.min.z && cz < b.max.z &&
                    (best < 0 || b.max.y > boxes[static_cast<std::size_t>(best)].max.y)) {
                    best = static_cast<int>(k);
                }
            }
            top[i] = best;
        }
        for (std::size_t i = 0; i < nx;) {
            std::size_t end = i + 1;
            while (end < nx && top[end] == top[i]) {
                ++end;
            }
            if (top[i] >= 0) {
                const GroundBox& b = boxes[static_cast<std::size_t>(top[i])];
                const float y = b.max.y;
                Quad(mesh, {xs[i], y, zs[j]}, {xs[i], y, zs[j + 1]}, {xs[end], y, zs[j + 1]},
                     {xs[end], y, zs[j]}, {0, 1, 0}, b.color);
            }
            i = end;
        }
    }
    for (const GroundBox& b : boxes) {
        Sides(mesh, b);
    }
    return mesh;
}

float GroundTopUnder(const std::vector<GroundBox>& boxes, Vector3 centre, float radius,
                     float maxRise) {
    float top = centre.y;
    for (const GroundBox& b : boxes) {
        const bool under = b.min.x < centre.x + radius && centre.x - radius < b.max.x &&
                           b.min.z < centre.z + radius && centre.z - radius < b.max.z;
        if (under && b.max.y > top && b.max.y <= centre.y + maxRise) {
            top = b.max.y;
        }
    }
    return top;
}

}  // namespace engine
