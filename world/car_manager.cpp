/*
 * Publishes itself as the current instance on Awake and draws car parameters as indices into its
 * path list and the template's skins.
 */
#include "world/car_manager.h"

#include "engine/math/random.h"
#include "engine/motion/spline_path.h"
#include "world/moving_car.h"
#include "world/object_pool.h"
#include "world/template_reader.h"

namespace sinkhole {

void CarManager::Awake() {
    engine::SceneInstance<CarManager>::Set(this);
}

CarManager::CarSpawnInfos CarManager::GetRandomCar() const {
    // A negative count means the template is unread. Setting zero first means that if the callback
    // never runs, later calls do not read again.
    if (_bodyCount < 0) {
        _bodyCount = 0;
        ReadTemplate<MovingCar>(references.carPrefab, [this](MovingCar& c) {
            _bodyCount = static_cast<int>(c.references.skins.size());
        });
    }
    CarSpawnInfos i;
    i.splineIndex = engine::Random::Range(0, static_cast<int>(references.splines.size()));
    // The upper bound is exclusive: three bodies give 0, 1 or 2.
    i.carIndex = engine::Random::Range(0, _bodyCount);
    i.speed = 15.0f;
    i.xOffset = engine::Random::Range(-0.5f, 0.5f);
    return i;
}

void CarManager::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Ref("splines", references.splines);
        r.Ref("carPool", references.carPool);
        r.Field("carPrefab", references.carPrefab);
    });
}

}  // namespace sinkhole
