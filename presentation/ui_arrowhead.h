// UIArrowhead: the arrow of one hole on the display's edge, pointing towards the hole while it
// is out of the main camera's view, with the hole's name, in its colour. Holes behind the player
// are placed through the overhead camera's view, which sees them where the main one cannot.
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
    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    engine::ObjectRef<engine::Camera> _mainCamera;
    engine::ObjectRef<engine::Transform> _target;
};

}  // namespace sinkhole
