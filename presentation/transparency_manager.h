// TransparencyManager: owns the shared see-through material that swallowable objects wear while
// they stand between the camera and the player's hole. Holds the material; the occlusion test
// that switches objects comes with the camera rig.
#pragma once

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"

namespace sinkhole {

class TransparencyManager : public engine::Component {
  public:
    static TransparencyManager* Instance() { return s_instance.Get(); }

    void Awake() override { s_instance.Reset(this); }
    void VisitFields(engine::FieldVisitor& v) override {
        v.Group("references", [this](engine::FieldVisitor& r) {
            r.Field("transparentMaterial", references.transparentMaterial);
        });
    }

    // A material here is the colour a renderer draws with; alpha below 1 draws see-through.
    engine::Color TransparentMaterial() const { return references.transparentMaterial; }

    struct EditorReferences {
        engine::Color transparentMaterial{0.85f, 0.9f, 1.0f, 0.28f};
    } references;

  private:
    static inline engine::ObjectRef<TransparencyManager> s_instance;
};

}  // namespace sinkhole
