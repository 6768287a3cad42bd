// Ground mesh: the ground surfaces of a scene (a base slab with streets and pavements laid over
// it) merged into one mesh in world space, each spot of ground covered once by the surface that
// lies on top there. Drawing the pieces one over another would shade every covered pixel again.
// Pure data, no OpenGL.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/mat4.h"

namespace engine {

// A ground surface: a box whose faces lie along the world axes.
struct GroundBox {
    Vector3 min;
    Vector3 max;
    Color color;
};

struct ColoredMesh {
    std::vector<float> vertices;  // x, y, z, nx, ny, nz, r, g, b, a per vertex
    std::vector<std::uint32_t> indices;

    static constexpr std::size_t kStride = 10;
    std::size_t vertexCount() const { return vertices.size() / kStride; }
};

// The box a unit box's model matrix spans, or nothing when the box is turned other than by
// quarter turns about the vertical (then it cannot be merged and is drawn as it is).
std::optional<GroundBox> AxisAlignedBox(const Mat4& unitBoxModel, Color color);

// The merged mesh: the top of every box where no other box stands higher (the earlier box wins
// a tie), and the boxes' four sides. Bottoms are left out: nothing sees the ground from below.
ColoredMesh BuildGroundMesh(const std::vector<GroundBox>& boxes);

// The height a flat ring of `radius` around `centre` must lie at to stay on top of the surfaces
// laid over the ground there (a street stands a few centimetres above the slab): the highest top
// of the boxes under the ring that rises at most `maxRise` above `centre`, else centre.y. Higher
// boxes are not ground the ring lies on.
float GroundTopUnder(const std::vector<GroundBox>& boxes, Vector3 centre, float radius,
                     float maxRise);

}  // namespace engine
