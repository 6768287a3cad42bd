// SpriteRenderer: the data of a flat sprite drawn in the world or on screen: a tint, a sorting
// order and the sprite's name. Holds data only; drawing belongs to the renderer.
#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/object/component.h"

namespace engine {

class ContentRegistry;

class SpriteRenderer : public Component {
  public:
    Color color = Color::White();
    int sortingOrder = 0;
    std::string sprite;

    void VisitFields(FieldVisitor& v) override;
};

// Makes the rendering components nameable in scene and prefab files.
void RegisterRenderComponents(ContentRegistry& registry);

}  // namespace engine
