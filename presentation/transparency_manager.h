// TransparencyManager: every frame, swallowable objects standing between the main camera and
// the player's hole are switched to the shared see-through material it owns, and back to their
// own materials once they no longer are in the way.
#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/render/camera.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/scene_instance.h"

namespace sinkhole {

class FallingObject;

class TransparencyManager : public engine::Component {
  public:
    static TransparencyManager* Instance() {
        return engine::SceneInstance<TransparencyManager>::Get();
    }

    void Awake() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Group("references", [this](engine::FieldVisitor& r) {
            r.Field("transparentMaterial", references.transparentMaterial);
        });
    }

    // A material here is the colour a renderer draws with; this one tints each object's own
    // colour (white keeps it) and its alpha below 1 draws the object see-through where it hides
    // the player's hole.
    engine::Color TransparentMaterial() const { return references.transparentMaterial; }

    struct EditorReferences {
        engine::Color transparentMaterial{1.0f, 1.0f, 1.0f, 0.2f};
    } references;

    engine::ObjectRef<engine::Camera> mainCamera;

  private:
    std::vector<engine::ObjectRef<FallingObject>> _currentTransparentObjects;
};

}  // namespace sinkhole
