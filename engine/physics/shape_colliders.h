// The primitive collider components: box, sphere, capsule and cylinder. Each only names its
// shape fields; placement in the world and scaling are the Collider base's and the world's job.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
  public:
    Field<Vector3> size{this, {1, 1, 1}};  // full size in local units
    ColliderShape Shape() const override;
    void VisitFields(FieldVisitor& v) override;
};

class SphereCollider final : public Collider {
  public:
    Field<float> radius{this, 0.5f};
    ColliderShape Shape() const override;
    void VisitFields(FieldVisitor& v) override;
};

class CapsuleCollider final : public Collider {
  public:
    Field<float> radius{this, 0.5f};
    Field<float> height{this, 2.0f};  // total, caps included
    Field<int> direction{this, 1};    // axis: 0 = x, 1 = y, 2 = z
    ColliderShape Shape() const override;
    void VisitFields(FieldVisitor& v) override;
};

// Upright (local y) cylinder.
class CylinderCollider final : public Collider {
  public:
    Field<float> radius{this, 0.5f};
    Field<float> height{this, 2.0f};
    ColliderShape Shape() const override;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
