// UIArrowhead: the arrow of one hole on the display's edge, pointing towards the hole while it
// is out of the main camera's view, with the hole's name, in its colour. Holes behind the player
// are placed through the overhead camera's view, which sees them where the main one cannot.
// With the game's own tidy display (EnableTidyDisplay) an arrow only notes where it would go;
// the display then places all of them at once (arrow_layout.h) through Place.
#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/render/camera.h"
#include "engine/scene/field_visitor.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace sinkhole {

class UIArrowhead : public engine::Component {
  public:
    struct EditorReferences {
        engine::ObjectRef<engine::RectTransform> rectTransform;
        engine::ObjectRef<engine::Text> nameText;
        engine::ObjectRef<engine::Image> arrowImage;
    };
    EditorReferences references;

    // Where the arrow goes for a viewport point outside the view (0.05 in from every edge) and
    // the rotation about z that points it there, in degrees.
    static engine::Vector2 EdgeAnchor(engine::Vector2 viewportPoint);
    static float PointingRotation(engine::Vector2 viewportPoint);
    static bool InView(engine::Vector2 viewportPoint);

    void SetPlayerName(const std::string& n);
    void SetColor(engine::Color c);
    void SetWorldPosition(engine::Vector3 worldPos);
    void Show();
    void Hide();

    // Tidied arrows: whether this one wants a place on the edge (its hole alive and out of
    // view), the viewport point it was given, its name; Place puts it at an anchor, leading a
    // group of `count` arrows (its name then carries the others' number), or hides it (0).
    bool WantsPlace() const { return _tidy && _alive && _outOfView; }
    engine::Vector2 WantedViewport() const { return _wanted; }
    const std::string& PlayerName() const { return _name; }
    void Place(engine::Vector2 anchor, int count);
    // The name of an arrow that stands for `count` arrows.
    static std::string GroupLabel(const std::string& name, int count);

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    engine::ObjectRef<engine::Camera> _mainCamera;
    engine::ObjectRef<engine::Transform> _target;
    std::string _name;
    bool _tidy = false;
    bool _alive = true;
    bool _outOfView = false;
    engine::Vector2 _wanted;
};

}  // namespace sinkhole
