// UIRewardedVideo: the animated popup that offers a rewarded video (the lobby shows it before a
// match): the backdrop fades in as the panel pops, and its buttons take presses only once the
// panel is fully up; hiding runs the other way and switches the popup off.
#pragma once

#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace sinkhole {

class UIRewardedVideo : public engine::Component {
  public:
    engine::ObjectRef<engine::GameObject> rvObject;
    engine::ObjectRef<engine::RectTransform> rvPopup;
    engine::ObjectRef<engine::Image> fadeImage;
    engine::ObjectRef<engine::Button> yesButton;
    engine::ObjectRef<engine::Button> noButton;

    void Awake() override;
    void ShowRV();
    void HideRV();

    void VisitFields(engine::FieldVisitor& v) override {
        v.Ref("rvObject", rvObject);
        v.Ref("rvPopup", rvPopup);
        v.Ref("fadeImage", fadeImage);
        v.Ref("yesButton", yesButton);
        v.Ref("noButton", noButton);
    }

  private:
    void SetButtons(bool interactable);
    float _fadeAlpha = 1.0f;  // the backdrop's configured alpha
};

}  // namespace sinkhole
