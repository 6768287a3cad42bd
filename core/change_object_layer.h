// ChangeObjectLayer: the capture trigger over a hole's opening. A swallowable collider inside
// it goes to the hole's capture layer (and its object is told it may fall) once the hole's size
// level reaches the object's requirement; leaving the trigger puts it back on its resting layer,
// on top of the ground if it was let go partly sunk into it. A captured body rises no faster
// than a hole's rim may fairly knock it, and leaves the capture without the pipe's speed.
#pragma once

#include <string>

#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"

namespace sinkhole {

class ChangeObjectLayer : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("TargetTag", TargetTag);
        v.Layer("LayerOnEnter", LayerOnEnter);
        v.Layer("LayerOnExit", LayerOnExit);
    }

    int CurrentSize = 0;
    std::string TargetTag = "Player";
    int LayerOnEnter = 0;
    int LayerOnExit = 0;

  private:
    void TryCapture(engine::Collider& other);
    // A captured body rises no faster than a hole's rim may fairly knock it.
    void CapRise(engine::Collider& other) const;
};

}  // namespace sinkhole
