// MeshRenderer: draws its object as one lit primitive (box, cylinder or sphere) of a given size
// and colour, centred at `center` in the object's frame. Ground surfaces set `cutByOpenings`
// so that the openings in the ground show through them. Any other object whose colour has an
// alpha below 1 is drawn in the see-through look: solid in its colour, except in a window
// around the opening the view is about, where it is drawn at that alpha.
#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace engine {

class MeshRenderer final : public Component {
  public:
    enum class Mesh { Box, Cylinder, Sphere };

    Mesh mesh = Mesh::Box;
    Color color = Color::White();
    Vector3 size{1, 1, 1};  // local extents; a cylinder's diameter is x (and z), its height y
    Vector3 center{0, 0, 0};
    bool cutByOpenings = false;
    // Whether the sun's shadows darken this surface.
    bool receiveShadows = true;

    void VisitFields(FieldVisitor& v) override;
};

// GroundOpening: a round opening in the ground at its object's position, `radius` in the
// object's frame (scaled by its x scale), drawn as a shaft `depth` world units deep with a rim.
// A rim with a picture (`rimSprite`) is wider: the picture lies on the ground centred on the
// opening, which hides its middle (kPictureHidden of its radius), tinted by `rimColor`.
// A `progress` from 0 to 1 adds a ring around the rim filled that far, clockwise from the
// far side (+z); below 0 there is no ring.
class GroundOpening final : public Component {
  public:
    static constexpr float kPictureHidden = 0.72f;

    float radius = 0.5f;
    float depth = 12.0f;
    Color rimColor{0.2f, 0.2f, 0.25f, 1.0f};
    std::string rimSprite;
    float progress = -1.0f;
    Color progressColor = Color::White();
    // Set while playing, never stored: how strongly the opening shows through whatever stands
    // between it and the eye (0 not at all, 1 fully), as its rim's outline over a dimmed floor;
    // and whether it is the one the view is about, around which objects in the see-through look
    // open a window.
    float outline = 0.0f;
    bool focus = false;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
