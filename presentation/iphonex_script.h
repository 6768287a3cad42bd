// IPhoneXScript: a start-up fit for very tall screens. When first enabled, if its camera is
// narrower than 1:2 (width over height), it widens the camera's orthographic view by 1.214 and
// shrinks the listed display rectangles to `canvasScale`, so edge content stays clear of notches
// and rounded corners. On any other screen it changes nothing. Without a camera given or on its
// own object, it fits the main camera.
#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace sinkhole {

class IPhoneXScript : public engine::Component {
  public:
    static constexpr float kTallAspect = 0.5f;
    static constexpr float kOrthographicGrowth = 1.214f;

    float canvasScale = 0.9f;
    std::vector<engine::ObjectRef<engine::RectTransform>> canvasContent;
    engine::ObjectRef<engine::Camera> mainCamera;

    void OnEnable() override;
    void VisitFields(engine::FieldVisitor& v) override;

  private:
    bool _done = false;
};

}  // namespace sinkhole
