#include "presentation/iphonex_script.h"

#include "engine/object/game_object.h"
#include "engine/scene/field_visitor.h"

namespace sinkhole {

void IPhoneXScript::OnEnable() {
    if (_done) {
        return;
    }
    _done = true;
    // The web player's frame-rate cap does not exist on this platform.
    if (!mainCamera) {
        mainCamera.Reset(gameObject().GetComponent<engine::Camera>());
    }
    // On the display, which is a prefab of its own and cannot name the scene's camera, the
    // camera it fits is the one the match is seen through.
    if (!mainCamera) {
        mainCamera.Reset(engine::Camera::main());
    }
    engine::Camera* cam = mainCamera.Get();
    if (!cam || cam->aspect() >= kTallAspect) {
        return;
    }
    cam->orthographicSize *= kOrthographicGrowth;
    for (const auto& ref : canvasContent) {
        if (engine::RectTransform* r = ref.Get()) {
            r->transform().SetLocalScale({canvasScale, canvasScale, canvasScale});
        }
    }
}

void IPhoneXScript::VisitFields(engine::FieldVisitor& v) {
    v.Field("canvasScale", canvasScale);
    v.Ref("canvasContent", canvasContent);
    v.Ref("mainCamera", mainCamera);
}

}  // namespace sinkhole
