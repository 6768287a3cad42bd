// SkinManager: the skin catalogue: skin pictures (the resource folder "skins", in name order),
// and per skin a hole colour and a shadow colour. Placed in every scene that shows holes.
#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/scene_instance.h"

namespace sinkhole {

class SkinManager : public engine::Component {
  public:
    static SkinManager* Instance() { return engine::SceneInstance<SkinManager>::Get(); }

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Colors", Colors);
        v.Field("ShadowColors", ShadowColors);
    }
    // A skin number in [0, number of colours).
    int GetRandomSkin() const;

    std::vector<std::string> sprites;
    std::vector<engine::Color> Colors;
    std::vector<engine::Color> ShadowColors;
};

}  // namespace sinkhole
