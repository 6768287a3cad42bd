// SplinePath: an authored path through control points in its object's frame, smoothed as a
// Catmull-Rom curve and measured by arc length so that followers move at an even speed. Open
// paths run from the first point to the last; closed ones return to the first.
#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace engine {

class SplinePath : public Component {
  public:
    // Control points as x, y, z triples in the object's frame (content writes them flat).
    std::vector<float> points;
    bool closed = false;

    void SetPoints(const std::vector<Vector3>& pts);
    int pointCount() const { return static_cast<int>(points.size() / 3); }
    // Length of the curve in world units (the object's scale is not applied).
    float Length() const;
    // World position and unit world-space direction of travel at a share 0..1 of the length.
    Vector3 Evaluate(float percent) const;
    Vector3 Direction(float percent) const;
    // Both at once, as the two above give them, from one look-up on the curve.
    void PointAndDirection(float percent, Vector3& point, Vector3& direction) const;

    void VisitFields(FieldVisitor& v) override;

  private:
    // The curve sampled densely in the object's frame, with cumulative lengths.
    void Build() const;
    Vector3 LocalAt(float percent, Vector3* tangent) const;
    mutable std::vector<Vector3> samples_;
    mutable std::vector<float> lengths_;
    mutable std::vector<float> builtFrom_;
    mutable bool builtClosed_ = false;
};

}  // namespace engine
